// The wallet and the withdrawal record over the real game scene: the tier rows, the current
// tier, the refresh on the settle page's event, the advert after the opening, the record page,
// and the layout on phone and desktop screens.
#include <gtest/gtest.h>

#include <set>

#include "board/game_content.h"
#include "board/game_events.h"
#include "engine/time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "record/time_controller.h"
#include "support/error_log_guard.h"
#include "support/level_loop_session.h"
#include "ui/loc.h"
#include "ui/wallet/record_content_field.h"
#include "ui/wallet/record_page.h"
#include "ui/wallet/wallet_content_field.h"
#include "ui/wallet/wallet_page.h"

namespace {

using decant::GameContent;
using decant::GameController;
using decant::UIController;
using decant::UIPageId;
using decant::WalletContentField;

// Path prefix of the tier rows. A row's index is its name below it, so "0/getCashBtn" added here
// is the first tier's button.
constexpr const char* kRows = "Wallet/content/panel/myScrollRect/walletContentFields/";

// One step of the ladder. `cash` is in hundredths of a yuan, so 150 reads "1.5 yuan" in its row;
// `threshold` is the total number of adverts at which the tier is reached.
struct Tier {
    int cash;
    int threshold;
};

// Boots the real game and looks up both pages while they are closed. The pointers stay usable
// across opening and closing, which lets the tests inspect a page that is not on the screen.
class WalletPageTest : public levelloop::LevelLoopTest {
protected:
    void SetUp() override {
        LevelLoopTest::SetUp();
        Boot();
        UIController::Close(UIPageId::Start);
        wallet = UIController::GetPage<decant::WalletPage>(UIPageId::Wallet);
        recordPage = UIController::GetPage<decant::RecordPage>(UIPageId::Record);
        ASSERT_NE(wallet, nullptr);
        ASSERT_NE(recordPage, nullptr);
    }

    // Before the wallet's first refresh, which builds its rows.
    void UseLadder(std::initializer_list<Tier> tiers) {
        // Works on a copy of the database and puts it back whole. The taken flags are resized with
        // the ladder because the refresh wants one flag for each tier and stops with an error at
        // the first one missing.
        auto database = GameContent::LevelDatabase();
        database.cashRules.clear();
        for (const Tier& tier : tiers) {
            database.cashRules.emplace_back();
            database.cashRules.back().cash = tier.cash;
            database.cashRules.back().videonumlimiit = tier.threshold;
        }
        GameContent::SetLevelDatabase(database);
        record().GetRMB.assign(tiers.size(), false);
    }

    // Half a second covers the opening animation, so the tests start with the page at full scale.
    void OpenWallet() {
        UIController::Open(UIPageId::Wallet);
        StepSeconds(0.5);
    }

    WalletContentField& Row(size_t i) { return *wallet->walletContentFields.at(i); }
    bool MarkerShown(size_t i) { return Row(i).availableMarker()->activeSelf(); }

    decant::WalletPage* wallet = nullptr;
    decant::RecordPage* recordPage = nullptr;
};

// Progress is measured from the previous tier's threshold, not from zero. With 25 adverts tier 0
// (10) is full, tier 1 stands at (25 - 10) / (30 - 10) = 75%, and tier 2 shows 0% because 25 is
// still below its start at 30. The current tier is the first one not yet reached, here index 1.
TEST_F(WalletPageTest, TheRowsShowEachTiersProgressAndPickTheCurrentTier) {
    UseLadder({{30, 10}, {150, 30}, {300, 60}});
    record().totalADNum = 25;
    record().SetCashPool(0.456);
    OpenWallet();

    ASSERT_EQ(wallet->walletContentFields.size(), 3u);
    // The pool is shown rounded to two decimals, so 0.456 reads 0.46.
    EXPECT_EQ(Find<engine::Text>("Wallet/content/panel/header/cashPoolText")->text(), "0.46 yuan");
    EXPECT_EQ(Row(1).rmbText->text(), "1.5 yuan");
    EXPECT_EQ(Row(0).rmbText->text(), "0.3 yuan");

    EXPECT_EQ(Row(0).persentageText->text(), "100%");
    EXPECT_FLOAT_EQ(Row(0).persentageSlider->value(), 1);
    EXPECT_TRUE(MarkerShown(0));
    EXPECT_EQ(Row(1).persentageText->text(), "75%");
    EXPECT_FLOAT_EQ(Row(1).persentageSlider->value(), 0.75f);
    EXPECT_FALSE(MarkerShown(1));
    EXPECT_EQ(Row(2).persentageText->text(), "0%");
    EXPECT_FLOAT_EQ(Row(2).persentageSlider->value(), 0);
    EXPECT_EQ(record().nowWalletContentIndex, 1);
    EXPECT_TRUE(wallet->isNowSlider);
    EXPECT_EQ(canvas().Find(std::string(kRows) + "1/getCashBtn/marker"), Row(1).availableMarker())
        << "the marker is the button's second child";

    // Tier 0 is current with no advert watched; its marker goes again.
    record().totalADNum = 0;
    // The refresh runs inside the broadcast, so the rows can be checked at once without stepping a
    // frame.
    engine::Messenger::Broadcast(decant::events::OnWalletUpdate);
    EXPECT_EQ(record().nowWalletContentIndex, 0);
    EXPECT_EQ(Row(0).persentageText->text(), "0%");
    EXPECT_FALSE(MarkerShown(0));
}

// The total equals the last threshold exactly, which already counts as reached. With no tier left
// in progress the refresh picks none: the index keeps the value set here and isNowSlider turns
// false.
TEST_F(WalletPageTest, EveryTierReachedKeepsTheCurrentTier) {
    UseLadder({{30, 10}, {150, 30}, {300, 60}});
    record().totalADNum = 60;
    record().nowWalletContentIndex = 2;
    OpenWallet();
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Row(i).persentageText->text(), "100%");
        EXPECT_TRUE(MarkerShown(i));
    }
    EXPECT_EQ(record().nowWalletContentIndex, 2);
    EXPECT_FALSE(wallet->isNowSlider);
}

// With 35 adverts tiers 0 and 1 are reached and tier 2 is in progress. Taking tier 1 hides its
// row, yet the current index stays 2: it counts tiers in the ladder, not the rows still visible.
TEST_F(WalletPageTest, ATakenTierIsHiddenAndTheRowsBelowMoveUp) {
    UseLadder({{30, 10}, {150, 30}, {300, 60}});
    record().totalADNum = 35;
    OpenWallet();
    // Both heights are read before the flag changes, as the refresh moves the rows.
    const float secondRowY = Row(1).anchoredPosition().y;
    const float thirdRowY = Row(2).anchoredPosition().y;

    record().GetRMB = {false, true, false};
    engine::Messenger::Broadcast(decant::events::OnWalletUpdate);
    EXPECT_FALSE(Row(1).activeSelf());
    EXPECT_TRUE(Row(0).activeSelf());
    EXPECT_TRUE(Row(2).activeSelf());
    EXPECT_FLOAT_EQ(Row(2).anchoredPosition().y, secondRowY) << "no gap where tier 1 was";
    EXPECT_NE(thirdRowY, secondRowY);
    EXPECT_EQ(record().nowWalletContentIndex, 2);
}

// The first refresh leaves known texts in the rows, so the second one shows how far it got. With
// 70 adverts all three tiers would read 100%, but only row 0 has a flag: the loop updates it, then
// logs and stops at index 1, before touching the later rows or choosing a new current tier.
TEST_F(WalletPageTest, AShortFlagListIsLoggedAndStopsTheRefresh) {
    UseLadder({{30, 10}, {150, 30}, {300, 60}});
    record().totalADNum = 0;
    OpenWallet();
    EXPECT_EQ(Row(2).persentageText->text(), "0%");

    // The record holds one flag for three tiers.
    testsupport::ExpectErrorLog("WithdrawFailed GetRMB i error1");
    record().GetRMB = {false};
    record().totalADNum = 70;
    engine::Messenger::Broadcast(decant::events::OnWalletUpdate);
    EXPECT_EQ(LogCount("WithdrawFailed GetRMB i error1"), 1);
    EXPECT_EQ(Row(0).persentageText->text(), "100%");
    EXPECT_TRUE(MarkerShown(0));
    EXPECT_EQ(Row(1).persentageText->text(), "0%") << "left as the last refresh showed it";
    EXPECT_EQ(Row(2).persentageText->text(), "0%");
    EXPECT_EQ(record().nowWalletContentIndex, 0);
}

// One advert past the second threshold makes tier 2 current. The wallet has not been opened, so
// its first initialization also happens through the event, and the page must stay closed
// throughout.
TEST_F(WalletPageTest, TheSettlePagesEventRefreshesTheClosedWallet) {
    UseLadder({{30, 10}, {150, 30}, {300, 60}});
    record().totalADNum = 31;
    ASSERT_FALSE(UIController::IsOpened(UIPageId::Wallet));
    engine::Messenger::Broadcast(decant::events::OnWalletUpdate);
    EXPECT_EQ(record().nowWalletContentIndex, 2);
    EXPECT_TRUE(wallet->hasInitialized);
    EXPECT_FALSE(UIController::IsOpened(UIPageId::Wallet));
}

// The wait comes first so that the spacing between adverts cannot be what holds the interstitial
// back; only the level index is left to decide.
TEST_F(WalletPageTest, TheInterstitialFollowsTheOpeningFromLevelIndexTwo) {
    WaitOutAdvertSpacing();
    GameController::SetCurLevelIndex(1);
    OpenWallet();
    StepSeconds(1);
    EXPECT_EQ(LogCount("ShowInterstitial In_Level"), 0) << "index 1";
    wallet->Close();
    StepSeconds(0.4);
    EXPECT_FALSE(UIController::IsOpened(UIPageId::Wallet));

    GameController::SetCurLevelIndex(2);
    UIController::Open(UIPageId::Wallet);
    // The two steps bracket the delay: nothing at 0.9 s, the advert by 1.05 s.
    StepSeconds(0.9);
    EXPECT_EQ(LogCount("ShowInterstitial In_Level"), 0) << "not before 1 s";
    StepSeconds(0.15);
    EXPECT_EQ(LogCount("ShowInterstitial In_Level"), 1) << "index 2, 1 s after";
}

// A single frame catches the page while it is still small. Closing is animated as well, so the
// page still counts as open right after the click and is gone only once the scaling has run.
TEST_F(WalletPageTest, OpeningAnimatesInAndTheCloseButtonClosesTheWallet) {
    UIController::Open(UIPageId::Wallet);
    Step();
    EXPECT_LT(wallet->trans->localScale().x, 0.5f);
    StepSeconds(0.5);
    EXPECT_FLOAT_EQ(wallet->trans->localScale().x, 1);
    EXPECT_FLOAT_EQ(wallet->alpha(), 1);
    ASSERT_TRUE(Click("Wallet/content/panel/header/closeBtn"));
    EXPECT_TRUE(UIController::IsOpened(UIPageId::Wallet)) << "it scales out first";
    StepSeconds(0.35);
    EXPECT_FALSE(UIController::IsOpened(UIPageId::Wallet));
}

// Tier 0 is reached with 12 adverts against a threshold of 10, so its button is pressed in the
// state where a payout might be expected. The cash pool, the taken flags and the open pages must
// all stay as they were.
TEST_F(WalletPageTest, ATiersButtonOnlyLogs) {
    UseLadder({{30, 10}, {150, 30}});
    record().totalADNum = 12;
    OpenWallet();
    const double cash = record().CashPool();
    ASSERT_TRUE(Click(std::string(kRows) + "0/getCashBtn"));
    EXPECT_EQ(LogCount("walletpage OnSelectContentField index0"), 1);
    EXPECT_EQ(record().CashPool(), cash);
    EXPECT_EQ(record().GetRMB, (std::vector<bool>{false, false}));
    EXPECT_EQ(UIController::OpenPages(),
              (std::vector<UIPageId>{UIPageId::Wallet, UIPageId::FlyCoin}));
}

// The text is checked on its way up at 0.3 s and again at 0.7 s, when it is hidden and back at its
// starting height, so that a further click starts from the same place.
TEST_F(WalletPageTest, TheInfoTextRisesAndReturnsHidden) {
    OpenWallet();
    engine::Widget* info = wallet->infoTransform;
    const float y = info->localPosition().y;
    ASSERT_TRUE(Click("Wallet/content/panel/header/infoBtn"));
    EXPECT_TRUE(info->activeSelf());
    StepSeconds(0.3);
    EXPECT_GT(info->localPosition().y, y);
    StepSeconds(0.4);
    EXPECT_FALSE(info->activeSelf());
    EXPECT_NEAR(info->localPosition().y, y, 1e-3);
}

// The page builds one row for each tier in advance but keeps them all inactive while the record is
// empty, and shows the notice instead.
TEST_F(WalletPageTest, TheRecordPageOpensWithNoRows) {
    OpenWallet();
    ASSERT_TRUE(Click("Wallet/content/panel/header/recordText"));
    ASSERT_TRUE(UIController::IsOpened(UIPageId::Record));
    EXPECT_EQ(recordPage->recordContentFields.size(),
              GameController::LevelDatabase().cashRules.size());
    for (auto* row : recordPage->recordContentFields)
        EXPECT_FALSE(row->activeInHierarchy());
    EXPECT_TRUE(recordPage->noInfo->activeInHierarchy()) << "says there is nothing yet";
    EXPECT_TRUE(recordPage->_withdrawRecord.data.empty());

    ASSERT_TRUE(Click("Record/panel/closeBtn"));
    EXPECT_FALSE(UIController::IsOpened(UIPageId::Record));
    EXPECT_TRUE(UIController::IsOpened(UIPageId::Wallet)) << "back to the wallet";
    // activeSelf is asked here because activeInHierarchy would be false on any closed page; this
    // proves that closing switches the notice itself off.
    EXPECT_FALSE(recordPage->noInfo->activeSelf());
}

// The record page plays at normal speed while it is open and gives the player's speed back on
// closing, so double speed goes on after a look at the record.
TEST_F(WalletPageTest, TheRecordPagePlaysAtNormalSpeedAndGivesTheChosenSpeedBack) {
    // The chosen speed is set both in the record and in the running game, as two separate values.
    // The page may change only the running one, which is why the record is compared again at the
    // end.
    record().SpeedUpScale = 2;
    decant::TimeController::SpeedUpGame(2);
    OpenWallet();
    ASSERT_TRUE(Click("Wallet/content/panel/header/recordText"));
    ASSERT_TRUE(UIController::IsOpened(UIPageId::Record));
    EXPECT_EQ(engine::Time::timeScale(), 1) << "while open";
    ASSERT_TRUE(Click("Record/panel/closeBtn"));
    EXPECT_EQ(engine::Time::timeScale(), 2) << "after closing";
    EXPECT_EQ(record().SpeedUpScale, 2);
}

// A status outside 0 to 6 names no state: the row keeps the text it showed before.
TEST_F(WalletPageTest, ARecordRowWithAnUnknownStatusKeepsItsStateText) {
    // The values just outside either end of the range, and one further away.
    for (int status : {-1, 7, 9}) {
        SCOPED_TRACE("status " + std::to_string(status));
        decant::RecordContentField row("row");
        // A known status goes first so that the row has a text to keep; the second update then
        // changes everything except that text.
        row.UpdateItem(0.3, "2026-12-20", 2);
        ASSERT_EQ(row.stateText->text(), "Paid out");
        row.UpdateItem(0.5, "2026-12-21", status);
        EXPECT_EQ(row.stateText->text(), "Paid out");
        EXPECT_EQ(row.cashText->text(), "0.5 yuan") << "the rest of the row is updated";
        EXPECT_EQ(row.timeText->text(), "2026-12-21");
    }
}

// Entries are put straight into the page's record and shown with ReadOldRecord. There are two more
// than the rows built for the tiers, so the page has to add rows.
TEST_F(WalletPageTest, TheRecordFillShowsEntriesAndTheirState) {
    UIController::Open(UIPageId::Record);
    recordPage->_withdrawRecord.ec = 0;
    const size_t rows = recordPage->recordContentFields.size();
    for (size_t i = 0; i < rows + 2; ++i)
        recordPage->_withdrawRecord.data.push_back(
            {"2026-12-2" + std::to_string(i % 10), 0.456, 2, "wechat"});
    // This row has shown no state before, so an unknown status leaves it empty instead of keeping
    // an older text.
    recordPage->_withdrawRecord.data[1].status = 9;
    recordPage->ReadOldRecord();

    ASSERT_EQ(recordPage->recordContentFields.size(), rows + 2) << "more entries than tiers";
    EXPECT_FALSE(recordPage->noInfo->activeSelf());
    decant::RecordContentField& first = *recordPage->recordContentFields[0];
    EXPECT_TRUE(first.activeSelf());
    EXPECT_EQ(first.cashText->text(), "0.46 yuan");
    EXPECT_EQ(first.timeText->text(), "2026-12-20");
    EXPECT_EQ(first.stateText->text(), "Paid out");
    EXPECT_EQ(recordPage->recordContentFields[1]->stateText->text(), "")
        << "a status outside 0 to 6 leaves the state text";

    // The entries stay in the record, so the code in `ec` alone makes the page show the notice in
    // place of the rows.
    recordPage->_withdrawRecord.ec = -1;
    recordPage->CloseRecordContentField();
    recordPage->ReadOldRecord();
    EXPECT_TRUE(recordPage->noInfo->activeSelf()) << "a failed record shows none";
}

// The ladder scrolls inside the panel, which stays on the screen and clear of the banner strip.
TEST_F(WalletPageTest, TheLadderScrollsInsideTheScreenClearOfTheBanner) {
    // A phone, a taller phone and a wide desktop window; the layout must hold on each without a
    // restart, as the size changes on the live canvas.
    for (engine::Vec2 screen : {engine::Vec2{540, 960}, {540, 1170}, {1280, 800}}) {
        SCOPED_TRACE(std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y)));
        canvas().SetScreenSize(screen);
        OpenWallet();
        canvas().RefreshLayout();
        const engine::Rect area = canvas().ScreenArea();
        // kBannerHeight is in canvas units and ScreenRect in screen pixels, so the strip is scaled
        // before it is taken off the bottom edge. Here y grows downwards, and a panel is clear
        // when its lower edge is not below this line.
        const float bannerTop =
            area.y + area.h - engine::Canvas::kBannerHeight * canvas().ScaleFactor();
        for (const char* path : {"Wallet/content/panel", "Record/panel"}) {
            SCOPED_TRACE(path);
            auto rect = Find<engine::Widget>(path)->ScreenRect();
            ASSERT_TRUE(rect);
            EXPECT_GE(rect->x, area.x);
            EXPECT_LE(rect->x + rect->w, area.x + area.w + 0.5f);
            EXPECT_GE(rect->y, area.y);
            EXPECT_LE(rect->y + rect->h, bannerTop) << "clear of the banner strip";
        }
        engine::ScrollView* list = wallet->myScrollRect;
        EXPECT_GT(wallet->contentFieldFather->size().y, list->size().y)
            << "ten tiers do not fit: the list scrolls";
        // Position 0 is the bottom end of the list. One pixel of slack in the checks below allows
        // for rounding in the layout.
        list->SetVerticalNormalizedPosition(0);
        Step();
        EXPECT_NEAR(list->verticalNormalizedPosition(), 0, 1e-3);
        auto last = wallet->walletContentFields.back()->ScreenRect();
        auto view = list->ScreenRect();
        ASSERT_TRUE(last && view);
        EXPECT_LE(last->y + last->h, view->y + view->h + 1) << "the last tier scrolls into view";
        EXPECT_GE(last->y, view->y - 1);
        // The wallet is closed and its animation waited out, so the next screen size opens it
        // anew.
        wallet->Close();
        StepSeconds(0.4);
    }
}

}  // namespace

namespace {

// Adds nothing to the fixture; it only gives the test below a suite name of its own.
class SettleToWalletTest : public WalletPageTest {};

// The settle page shows the tier it last heard of as reached; its Withdraw button opens the
// wallet, which has moved on to the next tier, and the next result page measures towards it.
TEST_F(SettleToWalletTest, WithdrawOpensTheWalletAtTheRightTier) {
    const auto& tiers = GameController::LevelDatabase().cashRules;
    ASSERT_GE(tiers.size(), 2u);
    // Exactly at the first threshold: tier 0 is reached, and progress towards tier 1 starts at 0%.
    record().totalADNum = tiers[0].videonumlimiit;
    PlayLevel(3);
    GameController::FinishLevel();
    ASSERT_TRUE(UIController::IsOpened(UIPageId::Settle));
    EXPECT_EQ(record().nowWalletContentIndex, 1) << "the settle page's event refreshed the wallet";
    StepSeconds(2.1);
    ASSERT_TRUE(Click("Settle/content/panel/accelerateBtn"));
    StepSeconds(0.5);
    ASSERT_TRUE(UIController::IsOpened(UIPageId::Wallet));
    EXPECT_TRUE(UIController::IsOpened(UIPageId::Settle));
    EXPECT_TRUE(MarkerShown(0));
    EXPECT_EQ(Row(0).persentageText->text(), "100%");
    EXPECT_EQ(Row(1).persentageText->text(), "0%");
    EXPECT_FALSE(MarkerShown(1));
    EXPECT_EQ(record().nowWalletContentIndex, 1);

    ASSERT_TRUE(Click("Wallet/content/panel/header/closeBtn"));
    StepSeconds(0.4);
    EXPECT_FALSE(UIController::IsOpened(UIPageId::Wallet));
    // About halfway between the two thresholds. With 10 and 30 the total is 20 and the slider aims
    // at (20 - 10) / (30 - 10) = 0.5. The expected value is computed from the total because the
    // halving drops a remainder when the sum is odd.
    record().totalADNum = (tiers[0].videonumlimiit + tiers[1].videonumlimiit) / 2;
    UIController::Close(UIPageId::Settle);
    PlayLevel(4);
    GameController::FinishLevel();
    EXPECT_FLOAT_EQ(flow().sliderAimValue(),
                    float(record().totalADNum - tiers[0].videonumlimiit) /
                        float(tiers[1].videonumlimiit - tiers[0].videonumlimiit));
    EXPECT_LT(flow().sliderAimValue(), 1);
}

}  // namespace

namespace {

// Every state a record row can show reads as words in both languages, never as its term key.
TEST_F(WalletPageTest, TheStatusTermsAreTranslatedInBothLanguages) {
    // Any built row will do, since UpdateItem writes its texts directly; the page's own record is
    // not involved.
    UIController::Open(UIPageId::Record);
    decant::RecordContentField& row = *recordPage->recordContentFields.at(0);
    // The order counts: the check after the loop expects the Chinese currency sign, so zh-Hans has
    // to be the last language set.
    for (const char* language : {"en", "zh-Hans"}) {
        SCOPED_TRACE(language);
        decant::Loc::ChangeLanguageTo(language);
        ASSERT_EQ(decant::Loc::CurrentLanguage(), language);
        // A set drops duplicates, so two states sharing one text would leave fewer than seven
        // entries.
        std::set<std::string> texts;
        for (int status = 0; status <= 6; ++status) {
            const std::string term = decant::RecordContentField::StatusTerm(status);
            EXPECT_TRUE(decant::Loc::Translation(term)) << term;
            // The row is filled again after each language change, so its text comes from the
            // language just chosen.
            row.UpdateItem(1.5, "t", status);
            EXPECT_NE(row.stateText->text(), term);
            texts.insert(row.stateText->text());
        }
        EXPECT_EQ(texts.size(), 7u) << "seven states, seven texts";
        EXPECT_EQ(row.cashText->text(), "1.5" + decant::Loc::Term("idt_RMB"));
    }
    EXPECT_EQ(row.cashText->text(), "1.5元");
}

}  // namespace
