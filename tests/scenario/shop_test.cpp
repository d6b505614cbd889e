// The shop through the real input path: cells bought with coins and by adverts, the looks that
// follow the balance and the advert's readiness, the board changing at once, the free coins, and
// a purchase kept across a restart.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "board/bg_controller.h"
#include "board/bottles_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "flow/game_controller.h"
#include "game_harness.h"
#include "support/board_assets.h"
#include "support/error_log_guard.h"
#include "ui/challenge/challenge_reward_grant.h"
#include "ui/shop/content_field.h"
#include "ui/shop/content_icon.h"
#include "ui/shop/shop_page.h"
#include "ui/ui_controller.h"

namespace {

using decant::ItemType;
using decant::ShopPage;
using decant::UIPageId;

// Boots whole games, opens the shop from the level and taps its cells and buttons, then compares
// the page's looks, the board's bottles, the record and the saved file. Boot() starts a game with
// a chosen advert readiness and balance, OpenShop() must follow it, and Tab() and TapCell() work
// on the open page. In the cells tapped here, even ones are bought with coins and odd ones with an
// advert, while cell 0 is the starter. LookOf() turns a cell's status nodes into one value, and
// ExpectBoard() shows that a choice reached the board.
constexpr const char* kRewardButton = "AdsDummyCanvas/RewardPanel/panel/btnReward";

std::string Cell(int i) {
    return "Shop/contentFields/" + std::to_string(i);
}

// Its own harness rather than the fixture's, so a test can quit the game and boot it again on
// the same data folder.
class ShopTest : public testsupport::EngineTest {
protected:
    // The game goes first, while the engine fixture it runs on is still standing.
    void TearDown() override {
        m_game.reset();
        EngineTest::TearDown();
    }
    // Boots the game and starts the first level, with `coins` on the record.
    scenario::GameHarness& Boot(decant::AdsReadiness ads = decant::AdsReadiness::Always,
                                int coins = -1) {
        // The old game is destroyed before the new one is built, so that two of them never exist
        // at once. This matters in tests that boot repeatedly.
        m_game.reset();
        m_game =
            std::make_unique<scenario::GameHarness>(scenario::GameHarness::Options{.ads = ads});
        // These checks are the non-fatal kind because the function returns a value, and the fatal
        // ones can be used only in functions that return nothing.
        EXPECT_TRUE(game().Click("Start/startBtn"));
        game().StepSeconds(1);
        EXPECT_TRUE(game().IsOpen(UIPageId::Main));
        // The default of -1 leaves the balance as it was loaded, which the restart test relies on;
        // 0 is a real balance and is set.
        if (coins >= 0)
            game().Record().SetCoinCount(coins);
        // The reference dies at the next Boot() or at the end of the test.
        return game();
    }
    scenario::GameHarness& game() { return *m_game; }
    // Needs a running game whose shop page has been made; the result is dereferenced unchecked.
    ShopPage& shop() { return *decant::UIController::GetPage<ShopPage>(UIPageId::Shop); }

    void OpenShop() {
        auto click = game().Click("Main/btnShop");
        ASSERT_TRUE(click) << click.error;
        // Waits for the page to slide down, so that later taps land on cells at rest.
        game().StepSeconds(0.4);
        ASSERT_TRUE(game().IsOpen(UIPageId::Shop));
    }
    void Tab(const char* tab) {
        auto click = game().Click(std::string("Shop/") + tab);
        ASSERT_TRUE(click) << click.error;
        game().Step();
    }
    // Hands back the click result instead of checking it, because some tests expect the cell to
    // refuse. Steps one frame either way, so effects of the tap have settled.
    engine::ClickResult TapCell(int i) {
        auto click = game().Click(Cell(i) + "/contentFieldBtn");
        game().Step();
        return click;
    }
    // Waits up to ten seconds for the reward button to be there, visible and ready, then presses
    // it. Calling this without an advert on screen fails the test.
    void AnswerAdvert() {
        ASSERT_TRUE(game().StepUntil(
            [&] {
                auto* button = game().canvas().FindAs<engine::Button>(kRewardButton);
                return button && button->activeInHierarchy() && button->interactable();
            },
            10));
        ASSERT_TRUE(game().Click(kRewardButton));
        game().Step();
    }

    // Select is the item in use, Deselect one that is owned, Lock one that can be bought now, and
    // ConditionFalseLock one that waits for coins or an advert.
    enum class Look { Lock, ConditionFalseLock, Deselect, Select };
    Look LookOf(int i) {
        const decant::ContentField& field = *shop().contentFields[size_t(i)];
        // The order matters: the check mark is asked first, so a cell in use is never reported as
        // merely owned, and a locked look is what remains when neither status is active.
        if (field.check->activeSelf())
            return Look::Select;
        if (field.useStatus->activeSelf())
            return Look::Deselect;
        return field.conditionFalseLockedStatus->activeSelf() ? Look::ConditionFalseLock
                                                              : Look::Lock;
    }

    // Every bottle of the board draws the glass and cap of these sprites.
    void ExpectBoard(const std::string& bottleSprite, const std::string& capSprite) {
        // Without bottles the loop below would run zero times and pass without having checked
        // anything.
        ASSERT_FALSE(decant::BottlesManager::bottleControllers().empty());
        for (const auto* bottle : decant::BottlesManager::bottleControllers()) {
            EXPECT_EQ(bottle->look().bottleSprite, bottleSprite);
            EXPECT_EQ(bottle->look().capSprite, capSprite);
        }
    }
    // Belongs to the current game: references taken from it must not be used after another Boot().
    const decant::PuzzleDatabase& Db() { return decant::GameController::LevelDatabase(); }

private:
    std::unique_ptr<scenario::GameHarness> m_game;
};

TEST_F(ShopTest, JustShortOfThePriceTheCoinCellsWaitAndFollowTheCoinsAtOnce) {
    // One coin short of the price of 500, so the edge itself is tested: 499 waits and 500 buys.
    Boot(decant::AdsReadiness::Always, 499);
    OpenShop();
    EXPECT_EQ(game().TextAt("Shop/coinPanel/coinCount"), "499");
    for (int i : {2, 4}) {
        EXPECT_EQ(LookOf(i), Look::ConditionFalseLock) << i;
        auto click = TapCell(i);
        // The cell's button is switched off, which is stronger than a tap that is accepted and
        // then refused.
        EXPECT_FALSE(click.interactable) << "a tap on cell " << i << " does nothing";
    }
    EXPECT_EQ(game().Record().CoinCount(), 499);
    // One name is the starter background, so nothing was added.
    EXPECT_EQ(game().Record().UnlockBgNames().size(), 1u);
    EXPECT_FALSE(shop().buyBtn->interactable());

    // No frame is stepped between the new balance and the checks, so the page must react within
    // the call itself.
    game().Record().SetCoinCount(500);
    EXPECT_TRUE(shop().buyBtn->interactable()) << "at once, through the coin event";
    EXPECT_EQ(LookOf(2), Look::Lock) << "and the cells with it";
    EXPECT_EQ(LookOf(4), Look::Lock);
    // Goes down again to show that the look is worked out from the balance each time and does not
    // stick once reached.
    game().Record().SetCoinCount(499);
    EXPECT_EQ(LookOf(2), Look::ConditionFalseLock) << "and back";
    game().Record().SetCoinCount(500);
    // Changes the tab while the balance stays at 500, so the other tab's cells must draw the
    // affordable look as well.
    Tab("bottleBtn");
    EXPECT_EQ(LookOf(2), Look::Lock);
    EXPECT_EQ(LookOf(4), Look::Lock);
    EXPECT_TRUE(TapCell(2).interactable);
}

TEST_F(ShopTest, APurchaseNeedsTheDearestPriceWhateverTheTab) {
    Boot(decant::AdsReadiness::Always, 600);
    // The prices the page took from the tuning record: 500 / 800 / 500.
    shop()._bottleCoinCost = 800;
    OpenShop();
    ASSERT_EQ(LookOf(2), Look::Lock) << "the background price is met";
    // 600 coins cover the background's 500 but not the dearest price of 800, so the tap is taken
    // and the purchase refused. The cell keeps its affordable look.
    TapCell(2);
    EXPECT_TRUE(log.Contains("no cash2"));
    EXPECT_EQ(game().Record().CoinCount(), 600);
    EXPECT_EQ(LookOf(2), Look::Lock);
    EXPECT_EQ(game().Record().UnlockBgNames().size(), 1u);
    // The starter is still in use, so the refused tap did not select the item either.
    EXPECT_EQ(game().Record().SelectedBgName(), Db().BackGrounds[0].Name);
}

// The coin cells' affordable look follows the background price on every tab, whatever the
// tab's own price (background 500, skin 800, cap 300 here).
TEST_F(ShopTest, TheCoinCellsLooksFollowTheBackgroundPriceOnEveryTab) {
    struct Case {
        int coins;
        const char* tab;
        Look look;
    };
    // 600 lies between the background and the skin price, 400 between the cap and the background
    // price, so following the tab's own price would give a wrong look in one case of each group.
    const Case cases[] = {
        {600, "backgroundBtn", Look::Lock},
        {600, "bottleBtn", Look::Lock},  // short of the skin price, not of the background's
        {600, "capBtn", Look::Lock},
        {400, "backgroundBtn", Look::ConditionFalseLock},
        {400, "bottleBtn", Look::ConditionFalseLock},
        {400, "capBtn", Look::ConditionFalseLock},  // the cap price is met, not the background's
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.coins) + " coins on " + c.tab);
        // A new game for each case, so the prices have to be written again after it; set earlier
        // they would go with the old page.
        Boot(decant::AdsReadiness::Always, c.coins);
        shop()._bgCoinCost = 500;
        shop()._bottleCoinCost = 800;
        shop()._capCoinCost = 300;
        // Opened after the prices are changed, so the looks are worked out from the new ones.
        OpenShop();
        Tab(c.tab);
        EXPECT_EQ(LookOf(2), c.look);
        EXPECT_EQ(LookOf(4), c.look);
    }
}

// Readiness is taken once per opening; a tap on an advert cell asks again, and a cell whose
// advert has gone shows so.
TEST_F(ShopTest, ATapOnAnAdvertCellWhoseAdvertHasGoneShowsItWaiting) {
    Boot(decant::AdsReadiness::Always, 0);
    OpenShop();
    ASSERT_EQ(LookOf(1), Look::Lock);
    // Taken away after the opening, so the page still shows the readiness it asked for before.
    decant::AdsDummyHandler::SetReadiness(decant::AdsReadiness::Never);
    // The tap asks again, finds no advert and changes this one cell; no reward panel comes up.
    TapCell(1);
    EXPECT_EQ(LookOf(1), Look::ConditionFalseLock);
    EXPECT_EQ(LookOf(3), Look::Lock) << "only the tapped cell learns it";
    EXPECT_FALSE(game().canvas().Find("AdsDummyCanvas/RewardPanel")->activeInHierarchy());
}

TEST_F(ShopTest, ABoughtSkinDressesEveryBottleAtOnceAndSurvivesARestart) {
    // With adverts never ready, the coins alone can pay: 1200 - 500 leaves 700.
    Boot(decant::AdsReadiness::Never, 1200);
    OpenShop();
    Tab("bottleBtn");
    EXPECT_EQ(game().TextAt("Shop/buyBtn/unlockcoinCostText"), "500");
    ASSERT_EQ(LookOf(0), Look::Select);
    TapCell(2);
    // A copy: the restart below builds a new database.
    const decant::BottleSkinData skin = Db().Skins[2];
    EXPECT_EQ(game().Record().CoinCount(), 700);
    EXPECT_EQ(game().TextAt("Shop/coinPanel/coinCount"), "700");
    EXPECT_EQ(LookOf(2), Look::Select);
    EXPECT_EQ(LookOf(0), Look::Deselect) << "the skin used before is owned, not in use";
    // The cap stays the starter's, so buying a skin must not touch the other half of a bottle's
    // look.
    ExpectBoard(skin.BottleSprite, Db().Caps[0].CapSprite);

    // Back to the starter and on to the new one again: owned cells switch with a tap, free.
    TapCell(0);
    ExpectBoard(Db().Skins[0].BottleSprite, Db().Caps[0].CapSprite);
    EXPECT_EQ(LookOf(0), Look::Select);
    EXPECT_EQ(LookOf(2), Look::Deselect);
    TapCell(2);
    EXPECT_EQ(game().Record().CoinCount(), 700);

    // Read before the shop is closed, so the purchase was saved when it was made and not by the
    // closing.
    auto saved = game().RecordFile();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->SelectedBottleName(), skin.Name);

    ASSERT_TRUE(game().Click("Shop/closeBtn"));
    game().StepSeconds(0.4);
    EXPECT_FALSE(game().IsOpen(UIPageId::Shop));
    // Ends the game properly before the next Boot() reads the same data folder.
    game().Quit();

    // No coins are passed, so the 700 expected next can come only from the saved record.
    Boot(decant::AdsReadiness::Never);
    EXPECT_EQ(game().Record().CoinCount(), 700);
    // The order counts in this comparison: the starter first, then the skin bought. Both names are
    // read from the new game's database or from the copy.
    EXPECT_EQ(game().Record().UnlockedBottleNames(),
              (std::vector<std::string>{Db().Skins[0].Name, skin.Name}));
    // Checked before the shop is opened, so the board is dressed from the record and does not need
    // the page.
    ExpectBoard(skin.BottleSprite, Db().Caps[0].CapSprite);
    OpenShop();
    EXPECT_EQ(shop().nowChosen(), ItemType::Background) << "a new page starts on backgrounds";
    Tab("bottleBtn");
    EXPECT_EQ(LookOf(2), Look::Select);
    EXPECT_EQ(LookOf(0), Look::Deselect);
}

TEST_F(ShopTest, AnAdvertUnlocksAnOddCapCell) {
    Boot(decant::AdsReadiness::Always, 0);
    OpenShop();
    Tab("capBtn");
    EXPECT_EQ(LookOf(3), Look::Lock) << "an advert is ready";
    EXPECT_EQ(LookOf(2), Look::ConditionFalseLock) << "no coins";
    // Noted before the tap, so the check below sees exactly one advert more.
    const int adverts = game().Record().totalADNum;
    TapCell(3);
    // The cap is granted by the reward, not by the tap, so nothing below would hold without this
    // answer.
    AnswerAdvert();
    const decant::CapData& cap = Db().Caps[3];
    EXPECT_EQ(game().Record().UnlockedCapNames(),
              (std::vector<std::string>{Db().Caps[0].Name, cap.Name}));
    EXPECT_EQ(game().Record().SelectCapName(), cap.Name);
    EXPECT_EQ(game().Record().totalADNum, adverts + 1);
    EXPECT_EQ(LookOf(3), Look::Select);
    EXPECT_EQ(LookOf(0), Look::Deselect);
    // The glass is still the starter's; the new cap alone changes on each bottle.
    ExpectBoard(Db().Skins[0].BottleSprite, cap.CapSprite);
    ASSERT_TRUE(game().RecordFile());
    EXPECT_EQ(game().RecordFile()->SelectCapName(), cap.Name);
}

TEST_F(ShopTest, WithoutAnAdvertTheOddCellsWaitAndATapChangesNothing) {
    // Neither coins nor adverts, so every way to unlock is shut.
    Boot(decant::AdsReadiness::Never, 0);
    OpenShop();
    for (int i : {1, 3, 5})
        EXPECT_EQ(LookOf(i), Look::ConditionFalseLock) << i;
    // The waiting cell refuses the tap itself, so no purchase is even tried.
    EXPECT_FALSE(TapCell(1).interactable);
    EXPECT_FALSE(shop().watchBtn->interactable()) << "the free coins wait for an advert";
    EXPECT_EQ(game().Record().UnlockBgNames().size(), 1u);
}

TEST_F(ShopTest, TappingTheCellInUseDoesNothing) {
    Boot(decant::AdsReadiness::Always, 5000);
    // More than enough coins, so a purchase made by mistake would go through and show in the
    // balance.
    OpenShop();
    ASSERT_EQ(LookOf(0), Look::Select);
    const std::string before = decant::BgController::Instance().bgSprite();
    // Emptied just before the tap, so a refusal logged earlier cannot be taken for this one.
    log.Clear();
    TapCell(0);
    EXPECT_EQ(LookOf(0), Look::Select);
    EXPECT_EQ(game().Record().CoinCount(), 5000);
    EXPECT_EQ(decant::BgController::Instance().bgSprite(), before);
    EXPECT_FALSE(game().canvas().Find("AdsDummyCanvas/RewardPanel")->activeInHierarchy());
    EXPECT_FALSE(log.Contains("no cash")) << "not taken for a purchase";
}

TEST_F(ShopTest, AChallengeSkinRewardOpensTheShopOnTheBottleTabWithThatSkinInUse) {
    Boot(decant::AdsReadiness::Never, 0);
    // What the challenge result page does for a skin reward, with the shop closed.
    ASSERT_TRUE(decant::challenge_reward_grant::ApplyCosmetic(decant::RewardType::BottleSkin, 1));
    // The grant writes the record and dresses the board by itself, before any shop page has been
    // opened.
    EXPECT_EQ(game().Record().SelectedBottleName(), Db().Skins[1].Name);
    ExpectBoard(Db().Skins[1].BottleSprite, Db().Caps[0].CapSprite);

    OpenShop();
    // The first child of a tab button is its highlight; one tab is checked on and another off, so
    // two lit tabs would fail.
    EXPECT_TRUE(shop().bottleBtn->child(0)->activeSelf()) << "the bottle tab's highlight";
    EXPECT_FALSE(shop().backgroundBtn->child(0)->activeSelf());
    // The cell's picture shows that the grid was filled with skins, not just that the tab was lit.
    EXPECT_EQ(shop().contentFields[1]->contentFieldItem->sprite(), Db().Skins[1].BottleSprite);
    EXPECT_EQ(LookOf(1), Look::Select);
    EXPECT_EQ(LookOf(0), Look::Deselect);
}

TEST_F(ShopTest, ARewardNamingNoItemChangesNothing) {
    Boot(decant::AdsReadiness::Never, 0);
    // Announced before the call, because the call is meant to log an error. An index outside the
    // list is reported and then ignored.
    testsupport::ExpectErrorLog("ShopPage.ChangeOptions: no item 6");
    ShopPage::ChangeOptions(ItemType::Bottle, 6);
    EXPECT_EQ(game().Record().SelectedBottleName(), Db().Skins[0].Name);
    ExpectBoard(Db().Skins[0].BottleSprite, Db().Caps[0].CapSprite);
}

TEST_F(ShopTest, ABackgroundWithTheSimpleDrawModeIsDrawnTiled) {
    Boot(decant::AdsReadiness::Always, 2000);
    const auto& backgrounds = Db().BackGrounds;
    // Looks the item up by its draw mode instead of fixing an index, so the test still works when
    // the backgrounds are reordered.
    auto simple = std::find_if(backgrounds.begin(), backgrounds.end(),
                               [](const auto& bg) { return bg.DrawMode == 0; });
    ASSERT_NE(simple, backgrounds.end()) << "the content has a simple-mode background";
    const int index = int(simple - backgrounds.begin());
    // An odd cell would ask for an advert, and TapCell() alone would then buy nothing.
    ASSERT_EQ(index % 2, 0) << "bought with coins in this test";
    OpenShop();
    TapCell(index);
    auto& bg = decant::BgController::Instance();
    EXPECT_EQ(bg.bgSprite(), simple->BgSprite);
    EXPECT_EQ(bg.drawType(), decant::BgController::DrawType::Tiled);
    EXPECT_EQ(game().Record().SelectedBgName(), simple->Name);
    TapCell(0);
    // Going back to the starter must set the draw type again from its own mode: 1 is sliced,
    // anything else is tiled.
    EXPECT_EQ(bg.drawType(), backgrounds[0].DrawMode == 1 ? decant::BgController::DrawType::Sliced
                                                          : decant::BgController::DrawType::Tiled);
}

TEST_F(ShopTest, FreeCoinsFlyToTheCounterAndAreKeptEvenIfTheGameQuitsMidFlight) {
    Boot(decant::AdsReadiness::Always, 100);
    OpenShop();
    ASSERT_TRUE(shop().watchBtn->interactable());
    const int adverts = game().Record().totalADNum;
    // Read from the game's own tuning, so the expected sums follow the content.
    const int gain = decant::GameController::GameDefine().watchCoinGainInShop;
    ASSERT_TRUE(game().Click("Shop/watchBtn"));
    AnswerAdvert();
    EXPECT_EQ(game().Record().totalADNum, adverts + 1);
    EXPECT_TRUE(game().canvas().Find("FlyCoin/totalCoinObj")->activeSelf());
    EXPECT_EQ(game().TextAt("FlyCoin/totalCoinObj/totalCoinCountText"), "100")
        << "the flying counter rolls up from the old balance";
    EXPECT_EQ(game().TextAt("Shop/coinPanel/coinCount"), "100") << "until the coins arrive";
    // The file holds the new balance while both counters still show the old one, so a quit during
    // the flight loses nothing.
    ASSERT_TRUE(game().RecordFile());
    EXPECT_EQ(game().RecordFile()->CoinCount(), 100 + gain) << "saved as the coins set off";
    // Waits for the coins to land, for five seconds at most, since the length of the flight is not
    // what is tested.
    EXPECT_TRUE(game().StepUntil(
        [&] { return game().TextAt("Shop/coinPanel/coinCount") == std::to_string(100 + gain); },
        5));
    EXPECT_EQ(game().TextAt("FlyCoin/totalCoinObj/totalCoinCountText"), std::to_string(100 + gain));
    // The arrival only updates the counters; adding the gain there again would give 100 plus twice
    // the gain.
    EXPECT_EQ(game().Record().CoinCount(), 100 + gain) << "credited once";
}

TEST_F(ShopTest, FreeCoinsThatReachThePriceUnlockTheCoinCellsWithoutAChangeOfTab) {
    // Read before the game is made: the coins it starts with depend on them.
    engine::Paths::SetAssetFolder(testsupport::BoardAssetsFolder());
    const decant::GameDefine tuning = decant::GameContent::LoadGameDefine();
    const int price = tuning.bgCoinCost;
    const int gain = tuning.watchCoinGainInShop;
    // Starts so that one gain ends one coin above the price. With a price of 500 and a gain of
    // 100, say, that is 401 before and 501 after.
    Boot(decant::AdsReadiness::Always, price - gain + 1);
    OpenShop();
    // Makes sure that the start really lies below the price; a gain of one coin or less would not.
    ASSERT_EQ(LookOf(2), Look::ConditionFalseLock);
    ASSERT_TRUE(game().Click("Shop/watchBtn"));
    AnswerAdvert();
    // The balance is credited before the coins have landed, so the cells can be checked right
    // after the advert.
    ASSERT_GE(game().Record().CoinCount(), price);
    for (int i : {2, 4}) {
        EXPECT_EQ(LookOf(i), Look::Lock) << i;
    }
    EXPECT_TRUE(TapCell(2).interactable) << "the cell takes the tap";
    // Two names now: the starter and the one just bought.
    EXPECT_EQ(game().Record().UnlockBgNames().size(), 2u) << "and buys";
}

TEST_F(ShopTest, ClosingSlidesThePageUpAndSaves) {
    Boot(decant::AdsReadiness::Never, 0);
    OpenShop();
    EXPECT_NEAR(shop().anchoredPosition().y, 0, 1e-3) << "slid down into place";
    // Changed in memory without a save, so finding 42 in the file below proves that the closing
    // wrote it.
    game().Record().SetCoinCount(42);
    ASSERT_TRUE(game().Click("Shop/closeBtn"));
    // One frame is enough for the save but not for the slide, which keeps the page open a little
    // longer.
    game().Step();
    ASSERT_TRUE(game().RecordFile());
    EXPECT_EQ(game().RecordFile()->CoinCount(), 42) << "saved at once";
    EXPECT_TRUE(game().IsOpen(UIPageId::Shop)) << "still sliding";
    game().StepSeconds(0.4);
    EXPECT_FALSE(game().IsOpen(UIPageId::Shop));
    EXPECT_TRUE(game().IsOpen(UIPageId::Main));
}

}  // namespace

namespace {

// Resizes the canvas under an open shop and measures the real screen rectangles of the cells, the
// buttons and the scrim. The sizes cover a narrow, a taller and a wide window before going back to
// the first.
TEST_F(ShopTest, OnEveryScreenTheGridStaysOnScreenAndClearOfTheBanner) {
    Boot(decant::AdsReadiness::Never, 0);
    OpenShop();
    engine::Canvas& canvas = game().canvas();
    // The last size follows the others while the shop is open: a live resize.
    for (engine::Vec2 screen : {engine::Vec2{540, 960}, engine::Vec2{540, 1170},
                                engine::Vec2{1280, 800}, engine::Vec2{540, 960}}) {
        canvas.SetScreenSize(screen);
        // The layout is given one frame to follow the new size before it is measured.
        game().Step();
        // The banner's height is in canvas units and the rectangles are in pixels, so it is
        // multiplied by this scale, which changes with the window.
        const float scale = canvas.ScaleFactor();
        for (int i = 0; i < ShopPage::kCellCount; ++i) {
            auto rect = shop().contentFields[size_t(i)]->ScreenRect();
            ASSERT_TRUE(rect);
            // Half a pixel of slack on each side takes up rounding in the scaled layout.
            EXPECT_GE(rect->x, -0.5f) << i << " at " << screen.x << "x" << screen.y;
            EXPECT_LE(rect->x + rect->w, screen.x + 0.5f);
            EXPECT_GE(rect->y, -0.5f);
            // The lower limit is the top of the banner strip, not the bottom of the window, even
            // though no advert is ready here.
            EXPECT_LE(rect->y + rect->h, screen.y - engine::Canvas::kBannerHeight * scale + 0.5f)
                << "clear of the banner strip";
        }
        for (const char* part : {"buyBtn", "watchBtn", "closeBtn"}) {
            auto rect = canvas.FindAs<engine::Widget>(std::string("Shop/") + part)->ScreenRect();
            ASSERT_TRUE(rect);
            // The buttons are held to the same strip, since one lying under the banner could not
            // be tapped.
            EXPECT_LE(rect->y + rect->h, screen.y - engine::Canvas::kBannerHeight * scale + 0.5f)
                << part;
            EXPECT_GE(rect->y, -0.5f) << part;
        }
        // The scrim covers the whole window.
        auto scrim = canvas.FindAs<engine::Widget>("Shop/scrim")->ScreenRect();
        ASSERT_TRUE(scrim);
        // The comparisons turn round here: the scrim must reach or pass each edge, where the cells
        // had to stay inside.
        EXPECT_LE(scrim->x, 0.5f);
        EXPECT_LE(scrim->y, 0.5f);
        EXPECT_GE(scrim->x + scrim->w, screen.x - 0.5f) << screen.x << "x" << screen.y;
        EXPECT_GE(scrim->y + scrim->h, screen.y - 0.5f);
    }
}

}  // namespace
