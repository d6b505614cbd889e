// The guide over the real board: the first level's hand and text, the two hints and their
// lifetime counts, the "no more bottles" text.
#include <gtest/gtest.h>

#include "board/game_content.h"
#include "engine/camera.h"
#include "engine/ui/text.h"
#include "support/level_loop_session.h"
#include "ui/loc_text.h"
#include "ui/pages/guide_controller.h"

namespace {

using decant::BottlesManager;
using decant::GuideController;

// Plays real levels and checks where the guide puts its hand and which text it shows. StartLevel
// brings the board up and stops before the guide's first timed step, so the tests count their own
// waits from that point. Taps go through the board as a player's would, and the hand's world
// position is compared with the bottles' positions. Hint counts are read from the record, which
// the guide updates when a pour is refused.
class GuideControllerTest : public levelloop::LevelLoopTest {
protected:
    void SetUp() override {
        LevelLoopTest::SetUp();
        Boot();
        guide = &GuideController::Instance();
    }

    // Starts ordinary level `index` and stops right after the board has been rebuilt, before the
    // guide's first timed step.
    void StartLevel(int index) {
        decant::UIController::Close(decant::UIPageId::Start);
        record().SetCurLevelIndex(index);
        flow().StartLevel(index);
        // The guide's delays are already running during these 0.4 s, so a test adds them to its
        // own waits.
        StepSeconds(0.4);
    }
    bool HandShown() const { return guide->hand1->activeInHierarchy(); }
    engine::Vec3 Bottle(int i) const {
        return BottlesManager::bottleControllers()[size_t(i)]->position();
    }
    // Converts the database's size to world units by dividing by 100, then halves it: a height of
    // 400 would give 2. Added to a bottle's position it gives the mouth, subtracted it gives the
    // foot.
    float BottleHalfHeight() const {
        return decant::GameContent::LevelDatabase().BottleSize.y / 100 / 2;
    }
    // Taps `source` then `target`; the second tap is refused (the target shakes) or pours.
    void TryPour(int source, int target) {
        TapBottle(source);
        TapBottle(target);
        // A pour or a shake runs over many frames. Waiting for rest keeps the next tap from
        // meeting a moving board, and the cap of 600 frames ends the wait if it never settles.
        for (int i = 0; i < 600 && !BottlesManager::AtRest(); ++i)
            Step();
    }

    GuideController* guide = nullptr;
};

TEST_F(GuideControllerTest, AnUndoBackToTheStartOfTheFirstLevelBringsTheHandBack) {
    StartLevel(0);
    StepSeconds(0.5);
    TapBottle(0);
    StepSeconds(0.3);  // the hand has moved to the second bottle
    TapBottle(1);
    // Undo is clicked only after the pour has finished moving.
    for (int i = 0; i < 600 && !BottlesManager::AtRest(); ++i)
        Step();
    ASSERT_FALSE(HandShown()) << "a pour without a hint hides the hand";
    ASSERT_TRUE(Click("Main/btnUndo"));
    StepSeconds(1);
    ASSERT_TRUE(HandShown());
    EXPECT_EQ(guide->firstLevelGuide->term(), "idt_TapBottleGuide");
    EXPECT_TRUE(guide->firstLevelGuide->activeInHierarchy());
    EXPECT_NEAR(guide->handWorldPosition().x, Bottle(0).x, 1e-4);

    // The tap sequence starts over after the undo: a first tap sends the hand on to the second
    // bottle again.
    TapBottle(0);
    StepSeconds(0.3);
    EXPECT_TRUE(HandShown());
    EXPECT_NEAR(guide->handWorldPosition().x, Bottle(1).x, 1e-4) << "on to the second bottle";
}

TEST_F(GuideControllerTest, AQuickPourHidesTheHandForGood) {
    StartLevel(0);
    StepSeconds(0.5);
    TapBottle(0);
    // The hand's move waits 0.2 s after the first tap. This tap comes sooner, so the move still
    // pending must not bring the hand back after the pour has hidden it.
    TapBottle(1);  // before the hand has moved on to the second bottle
    StepSeconds(0.5);
    EXPECT_FALSE(HandShown()) << "the pour raised no hint";
}

TEST_F(GuideControllerTest, ARestartOfTheFirstLevelBringsTheHandBack) {
    StartLevel(0);
    StepSeconds(0.5);
    TapBottle(0);
    StepSeconds(0.3);
    TapBottle(1);
    for (int i = 0; i < 600 && !BottlesManager::AtRest(); ++i)
        Step();
    ASSERT_FALSE(HandShown());
    // Restart takes the same route back as undo: the hand returns to the first bottle.
    ASSERT_TRUE(Click("Main/btnReset"));
    StepSeconds(1);
    ASSERT_TRUE(HandShown());
    EXPECT_NEAR(guide->handWorldPosition().x, Bottle(0).x, 1e-4);
}

TEST_F(GuideControllerTest, TheTextsStayClearOfTheBottlesAndInsideTheScreen) {
    for (engine::Vec2 screen : {engine::Vec2{540, 960}, engine::Vec2{540, 1170}}) {
        SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y);
        // The canvas and the camera hold separate screen sizes. Both have to change, because the
        // text's rectangle comes from one and the bottle's mouth from the other.
        canvas().SetScreenSize(screen);
        engine::Camera::main()->SetScreenSize(screen);
        StartLevel(0);
        StepSeconds(2);  // the text at the top of its pulse somewhere in here
        // This text appears only with a hint, so it is switched on by hand, and the layout is
        // refreshed before its rectangle is read.
        guide->guideText->SetActive(true);
        canvas().RefreshLayout();
        for (decant::LocText* text : {guide->firstLevelGuide, guide->guideText}) {
            // At the pulse's largest scale.
            text->SetLocalScale({1.2f, 1.2f});
            const engine::Rect rect = *text->ScreenRect();
            EXPECT_GE(rect.x, 0);
            EXPECT_LE(rect.x + rect.w, screen.x);
            // The bottles' mouths: the top of the first bottle, in screen pixels from the top.
            const engine::Vec3 top = Bottle(0) + engine::Vec3{0, BottleHalfHeight(), 0};
            const engine::Vec2 mouth = engine::Camera::main()->WorldToScreenPoint(top.xy());
            // The camera measures y from the bottom of the screen and the rectangle from the top,
            // hence the flip. On a 960-high screen a mouth at 600 from the bottom is 360 from the
            // top, and the text has to end above that.
            EXPECT_LT(rect.y + rect.h, screen.y - mouth.y) << "above the mouths";
        }
    }
}

TEST_F(GuideControllerTest, TheHandPointsAtTheFirstBottleThenMovesToTheSecond) {
    StartLevel(0);
    EXPECT_FALSE(HandShown());
    // 0.4 s in StartLevel and 0.35 s here make 0.75 s, just before the hand is due; the next 0.1 s
    // makes 0.85 s.
    StepSeconds(0.35);
    EXPECT_FALSE(HandShown()) << "not before 0.8 s of game time";
    StepSeconds(0.1);
    ASSERT_TRUE(HandShown());
    EXPECT_TRUE(guide->firstLevelGuide->activeInHierarchy());
    EXPECT_EQ(guide->firstLevelGuide->term(), "idt_TapBottleGuide");
    EXPECT_GT(guide->firstLevelGuide->localScale().x, 1.05f) << "the text pulses";
    EXPECT_GT(guide->hand1->localScale().x, 1.05f) << "so does the hand";
    const engine::Vec3 hand = guide->handWorldPosition();
    EXPECT_NEAR(hand.x, Bottle(0).x, 1e-4);
    EXPECT_NEAR(hand.y, Bottle(0).y - BottleHalfHeight(), 1e-4);

    TapBottle(0);
    EXPECT_FALSE(guide->firstLevelGuide->activeInHierarchy()) << "the first tap hides the text";
    EXPECT_EQ(guide->firstLevelGuide->term(), "idt_Pour");
    // Checks both sides of the 0.2 s delay: at 0.15 s the hand is still at the first bottle, at
    // 0.25 s it has moved.
    StepSeconds(0.15);
    EXPECT_NEAR(guide->handWorldPosition().x, Bottle(0).x, 1e-4);
    StepSeconds(0.1);
    EXPECT_TRUE(HandShown());
    EXPECT_NEAR(guide->handWorldPosition().x, Bottle(1).x, 1e-4) << "0.2 s after the first tap";
    EXPECT_NEAR(guide->handWorldPosition().y, hand.y, 1e-4) << "at the same height";

    // The picture follows the hand's world point on screen.
    auto screen = guide->hand1->ScreenRect();
    ASSERT_TRUE(screen);
    // `hand` was read at the first bottle, but only its height is used here, and that is the same
    // at both bottles.
    const engine::Vec2 bottom = engine::Camera::main()->WorldToScreenPoint(hand.xy());
    const float tipY = canvas().screenSize().y - bottom.y;
    EXPECT_NEAR(screen->y, tipY, 3) << "the fingertip at the bottle's foot";
}

TEST_F(GuideControllerTest, AnEarlyFirstTapStillSendsTheHandToTheSecondBottle) {
    StartLevel(0);
    // The tap comes at 0.4 s, before the hand's first placement at 0.8 s. Stepping to 1.4 s passes
    // that moment, so a placement left running would have shown the text and put the hand at
    // bottle 0.
    TapBottle(0);
    StepSeconds(1.0);
    ASSERT_TRUE(HandShown());
    EXPECT_FALSE(guide->firstLevelGuide->activeInHierarchy()) << "the placement was cancelled";
    EXPECT_NEAR(guide->handWorldPosition().x, Bottle(1).x, 1e-4);
    EXPECT_NEAR(guide->handWorldPosition().y, Bottle(0).y - BottleHalfHeight(), 1e-4);
}

TEST_F(GuideControllerTest, NoHandUnlessTheRecordIsOnTheFirstLevel) {
    StartLevel(1);
    StepSeconds(2);
    EXPECT_FALSE(HandShown());
    EXPECT_FALSE(guide->firstLevelGuide->activeInHierarchy());
    // The same tap that moves the hand on the first level must leave it hidden here.
    TapBottle(0);
    StepSeconds(1);
    EXPECT_FALSE(HandShown());
}

TEST_F(GuideControllerTest, AFullTargetShowsTheFirstHintTwiceInAPlayersLife) {
    StartLevel(2);  // bottles 0 and 1 are full
    TryPour(0, 1);
    EXPECT_TRUE(guide->guideText->activeInHierarchy());
    EXPECT_EQ(guide->guideText->term(), "idt_tip1");
    EXPECT_EQ(record().bottleFull, 1);

    TryPour(0, 1);
    EXPECT_EQ(record().bottleFull, 2);
    // The text is still up from the second hint, so it is hidden by hand; otherwise the check
    // below could not tell an old hint from a new one.
    guide->guideText->SetActive(false);
    TryPour(0, 1);
    EXPECT_FALSE(guide->guideText->activeInHierarchy()) << "never a third time";
    EXPECT_EQ(record().bottleFull, 2);
}

TEST_F(GuideControllerTest, AWrongColourShowsTheSecondHint) {
    StartLevel(2);
    // Filled bottles come first on the board, so their count is the index of the first empty one.
    const int empty = decant::GameContent::LevelDatabase().LevelData[2].FullBottleCount;
    TryPour(0, empty);  // an empty bottle takes anything
    EXPECT_FALSE(guide->guideText->activeInHierarchy());
    TryPour(1, empty);  // bottle 1's surface differs from what that bottle now holds
    EXPECT_TRUE(guide->guideText->activeInHierarchy());
    EXPECT_EQ(guide->guideText->term(), "idt_tip2");
    EXPECT_EQ(record().colorWrong, 1);
    // The two hints keep separate counts, so a wrong colour leaves the count for full bottles
    // alone.
    EXPECT_EQ(record().bottleFull, 0);
}

TEST_F(GuideControllerTest, FromIndexFiveARefusedPourShowsNoHintAndHidesTheHand) {
    StartLevel(5);
    // Shown by hand, so that the refused pour has something to hide.
    guide->hand1->SetActive(true);
    TryPour(0, 1);
    EXPECT_FALSE(guide->guideText->activeInHierarchy());
    EXPECT_FALSE(HandShown());
    EXPECT_EQ(record().bottleFull, 0);
}

TEST_F(GuideControllerTest, SpendingEveryCoinReadsAsTheFirstTap) {
    StartLevel(3);
    StepSeconds(1);
    record().SetCoinCount(0);
    // Just over the 0.2 s that follow a first tap, so the hand has had time to appear at the
    // second bottle.
    StepSeconds(0.25);
    EXPECT_TRUE(HandShown()) << "the coin change arrives as tap number 0";
    EXPECT_NEAR(guide->handWorldPosition().x, Bottle(1).x, 1e-4);

    // Closing the main page stops the guide listening.
    decant::UIController::Close(decant::UIPageId::Main);
    guide->hand1->SetActive(false);
    record().SetCoinCount(0);
    StepSeconds(0.3);
    // activeSelf reads the hand's own flag, so a closed parent page cannot make this pass.
    EXPECT_FALSE(guide->hand1->activeSelf());
}

TEST_F(GuideControllerTest, TheTapGuideNamesTapBottlesOnlyInTheFirstNormalChallenge) {
    StartLevel(3);
    guide->BottleTapGuideDisplay();
    EXPECT_TRUE(guide->normalChallengeGudie->activeInHierarchy());
    EXPECT_EQ(guide->normalChallengeGudie->term(), "idt_BottleAmountReachMax");
    guide->BottleTapGuideHide();
    EXPECT_FALSE(guide->normalChallengeGudie->activeInHierarchy());

    decant::UIController::Close(decant::UIPageId::Main);
    // The index is set before the start, and the page's opening then picks the tap text for
    // challenge 0.
    decant::GameController::SetCurNormalChallengeLevelIndex(0);
    flow().StartNormalChallengeLevel(0);
    StepSeconds(0.7);
    EXPECT_TRUE(guide->normalChallengeGudie->activeInHierarchy()) << "the main page shows it";
    EXPECT_EQ(guide->normalChallengeGudie->term(), "idt_TapGuide");
    // Once reward 0 is taken, the same call shows the other text, although the challenge index has
    // not changed.
    record().GetReward(0);
    guide->BottleTapGuideDisplay();
    EXPECT_EQ(guide->normalChallengeGudie->term(), "idt_BottleAmountReachMax");
}

}  // namespace
