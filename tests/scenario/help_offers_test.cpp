// The extra-bottle and extra-undo offers through the real input path: reached from the main page
// when a stock is empty, bought with coins or paid by a test advert after the page has closed,
// and the record file that results.
#include <gtest/gtest.h>

#include "board/bottles_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "flow/game_controller.h"
#include "game_harness.h"
#include "platform/ads/ads_dummy_handler.h"
#include "puzzle/solver.h"
#include "record/record_manager.h"
#include "ui/pages/help_offer_page.h"

namespace {

using decant::UIPageId;

// Both offers share one layout below their panel: coinBtn buys, clickBtn plays the advert. The
// helpers and tests therefore append the same child names to either path.
constexpr const char* kUndoPanel = "ExtraUndo/trans/panel";
constexpr const char* kBottlePanel = "ExtraBottle/trans/panel";

// Sets up a started level and an open offer for the tests. The ASSERT macros in these void helpers
// return from the helper alone; the test that called it goes on, so the first reported failure is
// the one to read.
class HelpOffersTest : public scenario::ScenarioTest {
protected:
    // A player on ordinary level `index` (past the first levels, where the helps are locked),
    // with the board built and at rest.
    void PlayFrom(int index, decant::AdsReadiness ads = decant::AdsReadiness::Always) {
        // Naming just the ads field leaves the language at its default, "en".
        Boot({.ads = ads});
        // The record is changed while the start page is still open, so that the click on the start
        // button finds the wanted level in it.
        game().Record().SetCurLevelIndex(index);
        game().Record().MaxCurLevelIndex = index;
        ASSERT_TRUE(game().Click("Start/startBtn"));
        game().StepSeconds(1.5);
        ASSERT_TRUE(game().IsOpen(UIPageId::Main));
        // The 90 frames above cover the page change; this waits out whatever still moves, as the
        // tests count bottles and tap them straight away.
        ASSERT_TRUE(game().WaitUntilBoardIsIdle());
    }
    // Clicks a main-page button that opens an offer and lets the offer's opening run.
    void OpenOffer(const char* button, UIPageId offer) {
        ASSERT_TRUE(game().Click(button));
        // 36 frames for the opening animation; the widgets are read and clicked after it.
        game().StepSeconds(0.6);
        ASSERT_TRUE(game().IsOpen(offer));
    }
    bool Shown(const std::string& path) {
        engine::Node* node = game().canvas().Find(path);
        // A missing node counts as not shown, so a misspelt path would also pass an EXPECT_FALSE.
        // Keep a check somewhere that expects the same path to be shown.
        return node && node->activeInHierarchy();
    }
    engine::Button* ButtonAt(const std::string& path) {
        // Callers dereference the result at once, so the path must name an existing button.
        return game().canvas().FindAs<engine::Button>(path);
    }
    engine::Color PriceColour(const char* panel) {
        auto* price =
            game().canvas().FindAs<engine::Text>(std::string(panel) + "/coinBtn/priceText");
        // EXPECT and not ASSERT, because ASSERT can be used only in functions that return void. A
        // missing label fails here and the fallback colour keeps the test from dereferencing null.
        EXPECT_NE(price, nullptr);
        return price ? price->color() : engine::Color::Clear();
    }
    int Bottles() const { return int(decant::BottlesManager::bottleControllers().size()); }
    void Script(const std::string& text) {
        // The limit is 30 s of game time, 1800 frames, in place of RunScript's default of 600 s.
        auto failure = game().RunScript(text, 30);
        ASSERT_FALSE(failure) << failure->ToString();
    }
};

TEST_F(HelpOffersTest, FiveUndosForExactlyTheirPriceThenUndoingGoesOn) {
    PlayFrom(3);
    // With no undos left the button opens the offer; with some in stock the same button takes back
    // a move, as the end of this test shows.
    game().Record().SetUndoTimes(0);
    // Exactly the price, the lowest purse that can buy: 600 - 600 leaves 0.
    game().Record().SetCoinCount(600);
    OpenOffer("Main/btnUndo", UIPageId::ExtraUndo);
    EXPECT_EQ(PriceColour(kUndoPanel), engine::Color::White());
    EXPECT_EQ(game().TextAt("ExtraUndo/coinPanel/coinText"), "600");

    ASSERT_TRUE(game().Click(std::string(kUndoPanel) + "/coinBtn"));
    // One frame is enough, because a purchase closes the page without the closing animation that
    // returnBtn plays.
    game().Step();
    EXPECT_FALSE(game().IsOpen(UIPageId::ExtraUndo)) << "closed at once";
    EXPECT_EQ(game().Record().CoinCount(), 0);
    EXPECT_EQ(game().Record().UndoTimes(), 5);
    EXPECT_EQ(game().TextAt("Main/btnUndo/undoBadge/textUndoTimes"), "5");
    EXPECT_EQ(decant::GameController::Instance().itemUseCount(), 1);

    // The undos work as undos: a pour, then one of them takes it back.
    auto solution = decant::Solver(*decant::GameController::LevelData()).Solve();
    ASSERT_TRUE(solution.solved());
    const auto& move = solution.moves.front();
    // The script below taps a source and a target, which fits a pour but not a marker tap.
    ASSERT_FALSE(move.isTap);
    Script("tap " + std::to_string(move.source) + "\ntap " + std::to_string(move.target));
    ASSERT_TRUE(game().WaitUntilBoardIsIdle());
    ASSERT_EQ(decant::BottlesManager::MoveOpStack().size(), 1u);
    ASSERT_TRUE(game().Click("Main/btnUndo"));
    game().Step();
    // The undo removes the pour's entry from the stack and costs one of the five, leaving 4.
    EXPECT_TRUE(decant::BottlesManager::MoveOpStack().empty());
    EXPECT_EQ(game().Record().UndoTimes(), 4);
}

TEST_F(HelpOffersTest, APurseOneCoinShortShowsTheHintAndBuysNothing) {
    PlayFrom(3);
    game().Record().SetUndoTimes(0);
    // One coin under the price of 600, so the label takes the colour for a short purse as soon as
    // the page opens.
    game().Record().SetCoinCount(599);
    OpenOffer("Main/btnUndo", UIPageId::ExtraUndo);
    EXPECT_EQ(PriceColour(kUndoPanel), decant::HelpOfferPage::kPriceShortColor);
    EXPECT_FALSE(Shown(std::string(kUndoPanel) + "/coinInfo"));

    // The coin button still takes the press when the purse is short; the press brings up the hint
    // and leaves the page open.
    ASSERT_TRUE(game().Click(std::string(kUndoPanel) + "/coinBtn"));
    game().Step();
    EXPECT_TRUE(Shown(std::string(kUndoPanel) + "/coinInfo"));
    EXPECT_TRUE(game().IsOpen(UIPageId::ExtraUndo));
    EXPECT_EQ(game().Record().CoinCount(), 599);
    EXPECT_EQ(game().Record().UndoTimes(), 0);

    // Closed and opened again with the price in the purse: the hint is gone, the label white.
    ASSERT_TRUE(game().Click(std::string(kUndoPanel) + "/returnBtn"));
    // 24 frames for the closing animation, after which the page no longer counts as open.
    game().StepSeconds(0.4);
    EXPECT_FALSE(game().IsOpen(UIPageId::ExtraUndo)) << "closed by its animation";
    // The purse is filled while the page is closed, so the reopened page has to drop both the old
    // hint and the old colour.
    game().Record().SetCoinCount(600);
    OpenOffer("Main/btnUndo", UIPageId::ExtraUndo);
    EXPECT_FALSE(Shown(std::string(kUndoPanel) + "/coinInfo"));
    EXPECT_EQ(PriceColour(kUndoPanel), engine::Color::White());
}

TEST_F(HelpOffersTest, UndosBoughtWithCoinsReachTheFileOnlyWhenTheAppQuits) {
    PlayFrom(3);
    game().Record().SetUndoTimes(0);
    game().Record().SetCoinCount(700);
    // Writes a known starting point, 0 undos and 700 coins, so that a 0 read from the file later
    // shows that the purchase has not been written.
    decant::RecordManager::Instance().Save();
    OpenOffer("Main/btnUndo", UIPageId::ExtraUndo);
    ASSERT_TRUE(game().Click(std::string(kUndoPanel) + "/coinBtn"));
    game().StepSeconds(0.5);
    auto before = game().RecordFile();
    ASSERT_TRUE(before);
    EXPECT_EQ(before->UndoTimes(), 0) << "the purchase waits for the next save point";

    game().Quit();
    auto after = game().RecordFile();
    ASSERT_TRUE(after);
    EXPECT_EQ(after->UndoTimes(), 5);
    // 700 coins less the price of 600.
    EXPECT_EQ(after->CoinCount(), 100);
}

TEST_F(HelpOffersTest, ABottleForAnAdvertIsAddedAfterThePageClosedAndSavedAtOnce) {
    PlayFrom(3);
    // The stock must be empty for the main page's button to open the offer instead of using a
    // bottle.
    ASSERT_EQ(game().Record().BottleAmount(), 0);
    // Counts are kept as starting values and compared by difference, so the test does not depend
    // on how many bottles level 3 has.
    const int bottles = Bottles();
    const int adverts = game().Record().totalADNum;
    OpenOffer("Main/btnExtraBottle", UIPageId::ExtraBottle);
    EXPECT_TRUE(ButtonAt(std::string(kBottlePanel) + "/clickBtn")->interactable());
    EXPECT_FALSE(Shown(std::string(kBottlePanel) + "/clickBtn/forbidState"));

    ASSERT_TRUE(game().Click(std::string(kBottlePanel) + "/clickBtn"));
    game().Step();
    EXPECT_FALSE(game().IsOpen(UIPageId::ExtraBottle)) << "closed before the video plays";
    // The page has gone but the bottle has not come: the grant waits for the advert's reward,
    // which the script delivers next.
    EXPECT_EQ(Bottles(), bottles);
    Script("ad reward");
    EXPECT_EQ(Bottles(), bottles + 1);
    EXPECT_EQ(game().Record().totalADNum, adverts + 1);
    ASSERT_TRUE(game().RecordFile());
    // Read from disk with no Quit in between, so the write must have come from the reward itself.
    EXPECT_EQ(game().RecordFile()->totalADNum, adverts + 1) << "saved at once";
    EXPECT_TRUE(log.Contains("ShowRewardVideo level"));

    // A second watched message finds nothing pending.
    decant::AdsDummyHandler::Instance().OnRewardVideoWatched();
    EXPECT_EQ(Bottles(), bottles + 1);
    EXPECT_EQ(game().Record().totalADNum, adverts + 1);
}

TEST_F(HelpOffersTest, AnAdvertClosedWithoutItsRewardGrantsNothingOnEitherOffer) {
    PlayFrom(3);
    game().Record().SetUndoTimes(0);
    const int bottles = Bottles();
    const int adverts = game().Record().totalADNum;

    OpenOffer("Main/btnExtraBottle", UIPageId::ExtraBottle);
    // The last wait gives the closed advert and page a second before the next offer is opened from
    // the main page.
    Script(std::string("click ") + kBottlePanel + "/clickBtn\nad close\nwait 1");
    OpenOffer("Main/btnUndo", UIPageId::ExtraUndo);
    Script(std::string("click ") + kUndoPanel + "/clickBtn\nad close\nwait 1");

    EXPECT_EQ(Bottles(), bottles);
    EXPECT_EQ(game().Record().UndoTimes(), 0);
    // Adverts are counted when they are rewarded, so two closed ones leave the total as it was.
    EXPECT_EQ(game().Record().totalADNum, adverts);
    EXPECT_FALSE(game().IsOpen(UIPageId::ExtraBottle));
    EXPECT_FALSE(game().IsOpen(UIPageId::ExtraUndo));
}

TEST_F(HelpOffersTest, UndosForAnAdvertArePaidOnceAndRefreshTheMainPage) {
    PlayFrom(3);
    game().Record().SetUndoTimes(0);
    const int adverts = game().Record().totalADNum;
    OpenOffer("Main/btnUndo", UIPageId::ExtraUndo);
    // The click starts the video and "ad reward" answers it, both through the runner, which waits
    // out the countdown.
    Script(std::string("click ") + kUndoPanel + "/clickBtn\nad reward");
    EXPECT_EQ(game().Record().UndoTimes(), 5);
    EXPECT_EQ(game().Record().totalADNum, adverts + 1);
    EXPECT_EQ(game().TextAt("Main/btnUndo/undoBadge/textUndoTimes"), "5");
    EXPECT_TRUE(log.Contains("ShowRewardVideo undo"));
    decant::AdsDummyHandler::Instance().OnRewardVideoWatched();
    EXPECT_EQ(game().Record().UndoTimes(), 5) << "paid exactly once";
}

TEST_F(HelpOffersTest, FourteenBottlesDisableTheBottleAdvertThoughOneIsReady) {
    PlayFrom(3);
    auto& board = decant::BottlesManager::Instance();
    // Adds bottles on the board directly, without coins, stock or adverts. Each call adds one, so
    // the loop ends at 13 provided the level starts with no more than that.
    while (Bottles() < 13)
        board.AddEmptyBottle();
    // Opened through the controller because this test is about the page's own state, not the way
    // to it from the main page.
    decant::UIController::Open(UIPageId::ExtraBottle);
    game().StepSeconds(0.6);
    EXPECT_TRUE(ButtonAt(std::string(kBottlePanel) + "/clickBtn")->interactable()) << "13 bottles";
    // Closed here and opened again below, so that the page meets the board of 14 on opening.
    decant::UIController::Close(UIPageId::ExtraBottle);

    board.AddEmptyBottle();
    ASSERT_EQ(Bottles(), 14);
    decant::UIController::Open(UIPageId::ExtraBottle);
    game().StepSeconds(0.6);
    EXPECT_FALSE(ButtonAt(std::string(kBottlePanel) + "/clickBtn")->interactable());
    EXPECT_TRUE(Shown(std::string(kBottlePanel) + "/clickBtn/forbidState"));
    EXPECT_FALSE(Shown(std::string(kBottlePanel) + "/clickBtn/activeState"));
    // Reads the interactable field of the click's result, not its success: the button is found but
    // does not accept the press.
    EXPECT_FALSE(game().Click(std::string(kBottlePanel) + "/clickBtn").interactable)
        << "a press does nothing";

    // Nor do coins buy a bottle the board cannot take.
    game().Record().SetCoinCount(900);
    ASSERT_TRUE(game().Click(std::string(kBottlePanel) + "/coinBtn"));
    game().Step();
    EXPECT_EQ(game().Record().CoinCount(), 900);
    EXPECT_EQ(Bottles(), 14);
}

TEST_F(HelpOffersTest, AfterAnExtraBottleTheUndoAdvertIsOffButCoinsStillBuyUndos) {
    PlayFrom(3);
    // Pays for both offers with 100 over: 1300 - 600 = 700 after the bottle, 700 - 600 = 100 after
    // the undos.
    game().Record().SetCoinCount(1300);
    const int bottles = Bottles();
    OpenOffer("Main/btnExtraBottle", UIPageId::ExtraBottle);
    ASSERT_TRUE(game().Click(std::string(kBottlePanel) + "/coinBtn"));
    game().Step();
    EXPECT_EQ(Bottles(), bottles + 1);
    EXPECT_EQ(game().Record().CoinCount(), 700);
    EXPECT_FALSE(game().IsOpen(UIPageId::ExtraBottle));

    // Emptied after the bottle purchase so that the undo button opens its offer.
    game().Record().SetUndoTimes(0);
    OpenOffer("Main/btnUndo", UIPageId::ExtraUndo);
    EXPECT_FALSE(ButtonAt(std::string(kUndoPanel) + "/clickBtn")->interactable())
        << "an advert is ready, but an extra bottle was used in this level";
    EXPECT_TRUE(Shown(std::string(kUndoPanel) + "/clickBtn/forbidState"));
    ASSERT_TRUE(game().Click(std::string(kUndoPanel) + "/coinBtn"));
    game().Step();
    EXPECT_EQ(game().Record().UndoTimes(), 5);
    EXPECT_EQ(game().Record().CoinCount(), 100);
}

TEST_F(HelpOffersTest, WithNoAdvertReadyOnlyTheCoinsAreOffered) {
    // Never is handed to the platform bridge before the scene is built, so no advert is ready from
    // the first frame on.
    PlayFrom(3, decant::AdsReadiness::Never);
    game().Record().SetUndoTimes(0);
    OpenOffer("Main/btnUndo", UIPageId::ExtraUndo);
    EXPECT_FALSE(ButtonAt(std::string(kUndoPanel) + "/clickBtn")->interactable());
    EXPECT_TRUE(Shown(std::string(kUndoPanel) + "/clickBtn/forbidState"));
    // Being interactable says nothing about the purse, which this test does not set; a short purse
    // is met with the hint after the press.
    EXPECT_TRUE(ButtonAt(std::string(kUndoPanel) + "/coinBtn")->interactable());
}

// Both adverts are offered up to 13 bottles on the board and not from 14, however ready the
// advert (the undo offer's own further condition, no extra bottle in this level, held apart).
TEST_F(HelpOffersTest, BothAdvertsAreOfferedUpToThirteenBottles) {
    struct Offer {
        const char* panel;
        UIPageId page;
    };
    PlayFrom(3);
    auto& board = decant::BottlesManager::Instance();
    // The order matters: the loop below can add bottles but not take them away, so 13 has to come
    // before 14.
    for (int bottles : {13, 14}) {
        while (Bottles() < bottles)
            board.AddEmptyBottle();
        ASSERT_EQ(Bottles(), bottles);
        // Cleared in each round, since an extra bottle in this level turns the undo advert off by
        // itself, as an earlier test shows, and would hide the limit tested here.
        decant::BottlesManager::SetExtraEmptyBottleGetted(false);
        for (Offer offer :
             {Offer{kBottlePanel, UIPageId::ExtraBottle}, Offer{kUndoPanel, UIPageId::ExtraUndo}}) {
            SCOPED_TRACE(std::string(offer.panel) + ", " + std::to_string(bottles) + " bottles");
            decant::UIController::Open(offer.page);
            game().StepSeconds(0.6);
            // True in the round with 13 bottles and false in the one with 14, for both panels.
            EXPECT_EQ(ButtonAt(std::string(offer.panel) + "/clickBtn")->interactable(),
                      bottles <= 13);
            decant::UIController::Close(offer.page);
        }
    }
}

// These grants reach the file at the next save point, not at once (the bottle advert's does).
TEST_F(HelpOffersTest, TheUndoAdvertAndTheBottlePurchaseAreNotSavedAtOnce) {
    PlayFrom(3);
    game().Record().SetUndoTimes(0);
    game().Record().SetCoinCount(900);
    ASSERT_TRUE(game().RecordFile());
    // A copy of the file's record as it was, against which later reads are compared; nothing here
    // saves it first, so its coins need not be the 900 set in memory.
    const decant::RecordData before = *game().RecordFile();
    auto uses = [] { return decant::GameController::Instance().itemUseCount(); };
    const int usesBefore = uses();

    OpenOffer("Main/btnUndo", UIPageId::ExtraUndo);
    Script(std::string("click ") + kUndoPanel + "/clickBtn\nad reward");
    ASSERT_EQ(game().Record().UndoTimes(), 5);
    // Undos paid by an advert count as one help used, however many undos they bring.
    EXPECT_EQ(uses(), usesBefore + 1);
    EXPECT_EQ(game().RecordFile()->UndoTimes(), before.UndoTimes()) << "undos not saved yet";
    EXPECT_EQ(game().RecordFile()->totalADNum, before.totalADNum);

    const int bottles = Bottles();
    OpenOffer("Main/btnExtraBottle", UIPageId::ExtraBottle);
    ASSERT_TRUE(game().Click(std::string(kBottlePanel) + "/coinBtn"));
    game().Step();
    ASSERT_EQ(Bottles(), bottles + 1);
    EXPECT_EQ(uses(), usesBefore + 2) << "a bought bottle is a help used";
    // 900 coins less 600 for the bottle; the undos were paid by the advert and cost none.
    EXPECT_EQ(game().Record().CoinCount(), 300);
    EXPECT_EQ(game().RecordFile()->CoinCount(), before.CoinCount()) << "the purchase not saved yet";

    // Both grants exist only in memory up to here, and one quit has to write them together.
    game().Quit();
    EXPECT_EQ(game().RecordFile()->UndoTimes(), 5) << "the quit saves both";
    EXPECT_EQ(game().RecordFile()->CoinCount(), 300);
}

}  // namespace
