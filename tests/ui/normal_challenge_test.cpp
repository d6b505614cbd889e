// Normal challenges through the real input path: the list's locks and listeners, the preview's
// entry (free, by advert, remembered), the result page's one payment, doubled or not, and its
// confirmation.
#include <gtest/gtest.h>

#include "challenge_fixture.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "puzzle/level_data.h"
#include "record/io_helper.h"
#include "record/record_manager.h"
#include "ui/challenge/first_normal_challenge_page.h"
#include "ui/loc_text.h"

namespace {

using decant::GameController;
using decant::UIPageId;
using namespace challengetest;

// Takes a player's way to a challenge: ordinary level, list, cell, preview. Level indexes count
// from zero, so index 19 is level 20, while challenges have an index of their own, starting at 0.
// The helpers that use ASSERT_* return void, as gtest demands, and a failed assertion there ends
// the helper, not the test that called it.
class NormalChallengeTest : public ChallengeTest {
protected:
    std::string TextOf(const std::string& path) {
        auto* text = Find<engine::Text>(path);
        return text ? text->text() : "<none>";
    }
    // Ordinary level `index`, with the offer of a challenge unlocked there turned down.
    void PlayOrdinary(int index) {
        PlayLevel(index);
        // On a level that unlocks a challenge the preview may already be open; closing it lets the
        // test start from the bare level page. On other levels there is nothing to close.
        if (IsOpen(UIPageId::FirstNormalChallenge)) {
            StepSeconds(0.3);
            Press(std::string(kPreview) + "closeBtn");
        }
    }
    // The preview of challenge `index` opened from the list, on ordinary level `levelIndex`.
    void PreviewFromList(int index, int levelIndex) {
        PlayOrdinary(levelIndex);
        Press("Main/btnNormalChallenge");
        ASSERT_TRUE(IsOpen(UIPageId::NormalChallenge));
        auto* view = Find<engine::ScrollView>(std::string(kList) + "scrollView");
        ASSERT_NE(view, nullptr);
        // The cell must be in view to be pressed: indexes 0 to 3 are reached from the left end of
        // the list (0), index 4 and up from the right end (1). The frame after it runs with the
        // new position before the press.
        view->SetHorizontalNormalizedPosition(index < 4 ? 0.0f : 1.0f);
        Step();
        Press(ListCell(index, "btnChallenge"));
        ASSERT_TRUE(IsOpen(UIPageId::FirstNormalChallenge));
        // The press on the cell has already chosen the challenge, before anything is confirmed in
        // the preview.
        EXPECT_EQ(GameController::CurNormalChallengeLevelIndex(), index);
    }
    // Wins the normal challenge on the board; the result page opens.
    void WinNormal() {
        Win();
        ASSERT_TRUE(IsOpen(UIPageId::NormalChallengeLevelSettle));
    }
};

// Level 20 is the boundary: challenge 1 opens on exactly that level, and challenge 2 is the first
// one still locked, so both looks of a cell are checked on one page.
TEST_F(NormalChallengeTest, TheListShowsLocksFromTheLevelNumber) {
    PlayOrdinary(19);  // level 20: challenges 0 (level 10) and 1 (level 20) are open
    Press("Main/btnNormalChallenge");
    ASSERT_TRUE(IsOpen(UIPageId::NormalChallenge));
    EXPECT_EQ(TextOf(ListCell(0, "levelText")), "Level 10");
    EXPECT_TRUE(Shown(ListCell(1, "btnChallenge")));
    EXPECT_FALSE(Shown(ListCell(1, "lockImg")));
    EXPECT_FALSE(Shown(ListCell(2, "btnChallenge")));
    EXPECT_TRUE(Shown(ListCell(2, "btnForbidImg")));
    EXPECT_TRUE(Shown(ListCell(2, "lockImg")));
    EXPECT_TRUE(Shown(ListCell(2, "lockedBgImg")));
    // The term is compared, not the shown text, so the check doesn't depend on the language. The
    // same holds for the other LocText checks here.
    EXPECT_EQ(Find<decant::LocText>(ListCell(2, "btnChallenge/label"))->term(), "idt_NowIsLocked");
    auto* content = Find<engine::Widget>(std::string(kList) + "scrollView/contentFieldFather");
    // Nine cells of 200 units make a content 1800 wide; a change in the number of challenges or in
    // the cell width has to be followed here.
    EXPECT_FLOAT_EQ(content->size().x, 9 * 200.0f);
}

// Opens and closes the list three times before the opening that is measured. Cells built on every
// opening would make 4 x 9 = 36 children by then, and listeners that were never removed would make
// four on one button.
TEST_F(NormalChallengeTest, CellsAreBuiltOnceAndEachPressCountsOnce) {
    PlayOrdinary(19);
    for (int opening = 0; opening < 3; ++opening) {
        Press("Main/btnNormalChallenge");
        Press(std::string(kList) + "closeBtn");
    }
    EXPECT_FALSE(IsOpen(UIPageId::NormalChallenge));
    Press("Main/btnNormalChallenge");
    auto* father = Find<engine::Widget>(std::string(kList) + "scrollView/contentFieldFather");
    EXPECT_EQ(father->childCount(), 9u) << "cells once per run";
    auto* button = Find<engine::Button>(ListCell(1, "btnChallenge"));
    EXPECT_EQ(button->onClick.listenerCount(), 1u)
        << "listeners added on opening, removed on closing";
    Press(ListCell(1, "btnChallenge"));
    EXPECT_EQ(GameController::CurNormalChallengeLevelIndex(), 1);
    EXPECT_FALSE(IsOpen(UIPageId::NormalChallenge));
    EXPECT_TRUE(IsOpen(UIPageId::FirstNormalChallenge));
    // Choosing a challenge closes the list too, and that way out must drop the listeners just as
    // the close button does. The button can still be read because its cell outlives the closing.
    EXPECT_EQ(button->onClick.listenerCount(), 0u);
}

TEST_F(NormalChallengeTest, TheFirstChallengeIsOfferedOnItsLevelAndEnteredFree) {
    const int ads = record().totalADNum;
    // PlayLevel is called directly, since PlayOrdinary would close the very offer this test is
    // about.
    PlayLevel(9);
    ASSERT_TRUE(IsOpen(UIPageId::FirstNormalChallenge)) << "offered on level 10 by itself";
    StepSeconds(0.5);
    EXPECT_TRUE(Shown(std::string(kPreview) + "firstLevelConfirmBtn"));
    EXPECT_FALSE(Shown(std::string(kPreview) + "confirmBtn"));
    EXPECT_EQ(Find<decant::LocText>(std::string(kPreview) + "previewText")->term(),
              "idt_Nolimitchallenge")
        << "no restriction, and the text says so";
    Press(std::string(kPreview) + "firstLevelConfirmBtn");
    EXPECT_TRUE(GameController::enterNormalChallengeLevel());
    EXPECT_FALSE(IsOpen(UIPageId::FirstNormalChallenge));
    EXPECT_EQ(record().totalADNum, ads);
    // The flag stands for an entry paid by an advert, so the free entry leaves it unset, just as
    // it leaves the advert count unchanged.
    EXPECT_FALSE(record().normalChallengeAdWatched[0]) << "no flag for the free one";
}

TEST_F(NormalChallengeTest, AnAdvertOpensAChallengeOnceAndForAll) {
    // Set before the preview opens: with no advert to be had, the confirm button of an unpaid
    // challenge is off, as WithoutAnAdvertTheEntryIsForbidden shows.
    decant::AdsDummyHandler::SetReadiness(decant::AdsReadiness::Always);
    PreviewFromList(3, 55);
    auto* preview = decant::UIController::GetPage<decant::FirstNormalChallengePage>(
        UIPageId::FirstNormalChallenge);
    EXPECT_TRUE(preview->ConfirmAdIcon()->activeSelf());
    // The label stands 33 units to the right to make room for the advert icon; once the icon is
    // gone it returns to 0.
    EXPECT_EQ(preview->ConfirmLabel()->anchoredPosition(), engine::Vec2(33, 7));
    Press(std::string(kPreview) + "confirmBtn");
    EXPECT_FALSE(GameController::enterNormalChallengeLevel()) << "only once the advert pays";
    WatchAdvert();
    EXPECT_TRUE(GameController::enterNormalChallengeLevel());
    EXPECT_TRUE(record().normalChallengeAdWatched[3]);
    // Reads the saved record back instead of trusting the one in memory, so a flag that was set
    // but not written fails here.
    auto saved = decant::IOHelper::GetData(decant::RecordManager::Instance().filename);
    ASSERT_TRUE(saved);
    EXPECT_TRUE(saved->normalChallengeAdWatched[3]) << "saved";

    Press("Main/btnExitChallenge");
    Press(std::string(kExit) + "clickBtn");
    ASSERT_TRUE(IsOpen(UIPageId::NormalChallenge)) << "leaving returns to the list";
    // With adverts now unavailable, the button can be on for one reason alone, the remembered
    // flag. The second entry below accordingly has no WatchAdvert step.
    decant::AdsDummyHandler::SetReadiness(decant::AdsReadiness::Never);
    auto* view = Find<engine::ScrollView>(std::string(kList) + "scrollView");
    view->SetHorizontalNormalizedPosition(0);
    Step();
    Press(ListCell(3, "btnChallenge"));
    EXPECT_FALSE(preview->ConfirmAdIcon()->activeSelf());
    EXPECT_EQ(preview->ConfirmLabel()->anchoredPosition(), engine::Vec2(0, 7));
    EXPECT_TRUE(Interactable(std::string(kPreview) + "confirmBtn")) << "no advert needed now";
    Press(std::string(kPreview) + "confirmBtn");
    EXPECT_TRUE(GameController::enterNormalChallengeLevel());
}

TEST_F(NormalChallengeTest, WithoutAnAdvertTheEntryIsForbidden) {
    // Readiness isn't set here, so the test rests on the fixture starting without a ready advert.
    // Level 41 has challenge 2 unlocked, which leaves the missing advert as the reason for the
    // button being off.
    PreviewFromList(2, 40);
    EXPECT_FALSE(Interactable(std::string(kPreview) + "confirmBtn"));
    EXPECT_EQ(Find<decant::LocText>(std::string(kPreview) + "previewText")->term(),
              "idt_Timelimitedchallenge");
}

TEST_F(NormalChallengeTest, TheResultPaysOnceAfterItsCloseButtonWakes) {
    PlayLevel(9);
    Press(std::string(kPreview) + "firstLevelConfirmBtn");
    // Read before the win, so that the sums below measure the reward alone.
    const int coins = record().CoinCount();
    Win();
    ASSERT_TRUE(IsOpen(UIPageId::NormalChallengeLevelSettle));
    // The paid mark comes before the coins are collected; it is what makes a second win of the
    // same challenge worth nothing.
    EXPECT_TRUE(record().IsRewardGot(0)) << "marked paid as the page opens";
    EXPECT_EQ(TextOf(std::string(kNormalSettle) + "coinCountText"), "300");
    EXPECT_FALSE(Interactable(std::string(kNormalSettle) + "closeBtn"));
    StepSeconds(0.55);  // 1.15 s after the opening
    EXPECT_FALSE(Interactable(std::string(kNormalSettle) + "closeBtn"));
    // Brings the time since the opening to 1.25 s, just past the 1.2 s at which the button wakes;
    // the check before it, at 1.15 s, guards the other side.
    StepSeconds(0.1);
    ASSERT_TRUE(Interactable(std::string(kNormalSettle) + "closeBtn")) << "1.2 s after opening";
    Press(std::string(kNormalSettle) + "closeBtn", 0.1);
    ASSERT_TRUE(IsOpen(UIPageId::NormalChallengeConfirm));
    Press(std::string(kConfirm) + "closeBtn", 0.1);
    EXPECT_FALSE(IsOpen(UIPageId::NormalChallengeConfirm));
    EXPECT_FALSE(Interactable(std::string(kNormalSettle) + "closeBtn")) << "off once collecting";
    ASSERT_TRUE(StepUntil([&] { return IsOpen(UIPageId::Main); }, 6));
    EXPECT_EQ(record().CoinCount(), coins + 300);
    EXPECT_EQ(record().CurLevelIndex(), 9) << "back on level 10";
    EXPECT_EQ(TextOf("Main/levelTitle/textLevel"), " 10 ");

    // Won again: nothing to pay, and the confirmation's advert pays nothing either.
    StepSeconds(1.2);
    // Back on the level, an interstitial may have come up; it is closed if shown, so the second
    // round starts from a clear screen.
    if (Shown("AdsDummyCanvas/InterstitialPanel"))
        Press("AdsDummyCanvas/InterstitialPanel/panel/btnClose", 0.1);
    GameController::SetCurNormalChallengeLevelIndex(0);
    flow().StartNormalChallengeLevel(0);
    // An advert is on hand, so the reward button being off below can't be put down to a missing
    // one: the reward has already been paid.
    decant::AdsDummyHandler::SetReadiness(decant::AdsReadiness::Always);
    StepSeconds(0.7);
    Win();
    EXPECT_FALSE(Shown(std::string(kNormalSettle) + "rewardGobj"));
    EXPECT_FALSE(Interactable(std::string(kNormalSettle) + "rewardBtn"));
    StepSeconds(1.3);
    Press(std::string(kNormalSettle) + "closeBtn", 0.1);
    Press(std::string(kConfirm) + "confirmBtn", 0.5);
    // The confirmation may or may not start an advert here. Either way the balance must stay at
    // the 300 of the first win.
    if (Shown("AdsDummyCanvas/RewardPanel"))
        WatchAdvert();
    ASSERT_TRUE(StepUntil([&] { return IsOpen(UIPageId::Main); }, 6));
    EXPECT_EQ(record().CoinCount(), coins + 300);
}

TEST_F(NormalChallengeTest, TheDoubledRewardIsPaidAfterTheAdvert) {
    decant::AdsDummyHandler::SetReadiness(decant::AdsReadiness::Always);
    // PlayOrdinary turns down challenge 7, offered on level 140 itself, so that challenge 6 can be
    // started directly.
    PlayOrdinary(139);  // challenge 6 (level 115) and 7 (level 140) are open
    const int coins = record().CoinCount();
    const int ads = record().totalADNum;
    GameController::SetCurNormalChallengeLevelIndex(6);
    flow().StartNormalChallengeLevel(6);
    StepSeconds(0.7);
    Win();
    EXPECT_EQ(TextOf(std::string(kNormalSettle) + "coinCountText"), "600");
    // Pressed without the 1.3 s wait that the close button needs: the reward button is usable
    // earlier.
    Press(std::string(kNormalSettle) + "rewardBtn");
    WatchAdvert();
    ASSERT_TRUE(StepUntil([&] { return IsOpen(UIPageId::Main); }, 6));
    // 600 doubled is 1200 in total, not 600 followed by another 1200; the one advert also counts
    // once in the record.
    EXPECT_EQ(record().CoinCount(), coins + 1200);
    EXPECT_EQ(record().totalADNum, ads + 1);
}

TEST_F(NormalChallengeTest, TheConfirmationsAdvertDoublesToo) {
    decant::AdsDummyHandler::SetReadiness(decant::AdsReadiness::Always);
    PlayOrdinary(20);
    const int coins = record().CoinCount();
    GameController::SetCurNormalChallengeLevelIndex(1);
    flow().StartNormalChallengeLevel(1);
    StepSeconds(0.7);
    // The exit confirmation left open is closed by the result.
    Press("Main/btnExitChallenge");
    Win();
    EXPECT_FALSE(IsOpen(UIPageId::ChallengeLevelExit));
    // Longer than the 1.2 s the result's close button stays off; the confirmation is reached
    // through that button.
    StepSeconds(1.3);
    Press(std::string(kNormalSettle) + "closeBtn", 0.1);
    Press(std::string(kConfirm) + "confirmBtn");
    WatchAdvert();
    ASSERT_TRUE(StepUntil([&] { return IsOpen(UIPageId::Main); }, 6));
    // Challenge 1 pays 350, so the doubled sum is 700, the same rule as for the result page's own
    // button.
    EXPECT_EQ(record().CoinCount(), coins + 700);
}

}  // namespace
