// The main page over the real game scene: the rules of the level index, the adverts at a
// level's start, the help buttons and the challenge countdown.
#include <gtest/gtest.h>

#include <functional>

#include "board/game_events.h"
#include "engine/audio.h"
#include "engine/messenger.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "support/level_loop_session.h"
#include "support/recording_audio.h"
#include "ui/loc_text.h"
#include "ui/pages/guide_controller.h"
#include "ui/pages/main_page.h"

namespace {

using decant::MainPage;
using decant::UIController;
using decant::UIPageId;

// Plays levels in the booted game and checks the main page's nodes by path, its labels through the
// page object, and adverts by the lines they log. SetUp boots the scene and fetches the page once;
// a test then usually opens a level with PlayLevel, changes the record or flow, and clicks or lets
// game time pass before looking. The order matters for adverts: their spacing is waited out first,
// so that a missing advert is due to the rule under test. Challenges start through flow() after
// the main page is closed.
class MainPageTest : public levelloop::LevelLoopTest {
protected:
    void SetUp() override {
        LevelLoopTest::SetUp();
        Boot();
        main = UIController::GetPage<MainPage>(UIPageId::Main);
        ASSERT_NE(main, nullptr);
    }

    // Needs the node and all its parents to be active. A path that finds nothing also counts as
    // not shown, so a check for false means something only if the path is spelt as in the scene.
    bool Shown(const std::string& path) {
        engine::Node* node = canvas().Find(path);
        return node && node->activeInHierarchy();
    }
    engine::Button* Button(const std::string& name) { return Find<engine::Button>("Main/" + name); }
    // The count is a running total within a test, so a later check for 1 after an earlier 1 means
    // that no further advert was requested.
    int InterstitialsAtStart() { return LogCount("ShowInterstitial In_Level"); }

    MainPage* main = nullptr;
};

TEST_F(MainPageTest, TheFirstLevelLocksTheHelpsAndAsksForNoAdvert) {
    // With the spacing already over, the zero adverts below come from the level's index and not
    // from the time since the last one.
    WaitOutAdvertSpacing();
    PlayLevel(0);
    StepSeconds(1.5);

    EXPECT_TRUE(UIController::IsOpened(UIPageId::Main));
    EXPECT_TRUE(Shown("Main/GuideController/hand1")) << "the guide's hand stays";
    EXPECT_TRUE(Shown("Main/btnExtraBottle/lockMarker"));
    EXPECT_FALSE(Button("btnExtraBottle")->interactable());
    EXPECT_FALSE(Button("btnChallenge")->interactable());
    EXPECT_TRUE(Shown("Main/btnChallenge/textChallengeLockState"));
    EXPECT_FALSE(Shown("Main/btnChallenge/textChallengeState"));
    EXPECT_FALSE(Button("btnNormalChallenge")->interactable());
    EXPECT_FALSE(Shown("Main/btnSkipLevel"));
    EXPECT_TRUE(Shown("Main/btnReset"));
    EXPECT_EQ(LogCount("ShowBanner"), 0);
    EXPECT_EQ(LogCount("ShowInterstitial"), 0);
    // The label shows the index plus one, padded with a space on each side.
    EXPECT_EQ(main->textLevel->text(), " 1 ");
}

TEST_F(MainPageTest, ALockedButtonAnswersATapWithTheRefusal) {
    auto owned = std::make_unique<testsupport::RecordingAudio>();
    // Ownership goes to engine::Audio on the next line; the raw pointer is kept to read the
    // recorded calls and is valid only while that device is installed.
    testsupport::RecordingAudio* audio = owned.get();
    engine::Audio::SetDevice(std::move(owned));
    PlayLevel(0);
    for (const char* name : {"btnChallenge", "btnExtraBottle"}) {
        SCOPED_TRACE(name);
        ASSERT_FALSE(Button(name)->interactable());
        // Forgets earlier sounds, among them those of the previous button, so exactly one must
        // come from this tap.
        audio->calls.clear();
        ASSERT_TRUE(Click(std::string("Main/") + name));
        // The rotation is looked at twice: a few frames in, when the button has to be tilted, and
        // half a second later, when it has to be back at exactly 0.
        StepFrames(3);
        EXPECT_NE(Button(name)->localRotation(), 0) << "it wobbles";
        ASSERT_EQ(audio->Of("sound").size(), 1u);
        EXPECT_EQ(audio->Of("sound")[0].clip, "PourNegeative");
        StepSeconds(0.5);
        EXPECT_EQ(Button(name)->localRotation(), 0);
        EXPECT_FALSE(UIController::IsOpened(UIPageId::Challenge));
        EXPECT_FALSE(UIController::IsOpened(UIPageId::ExtraBottle));
    }
}

TEST_F(MainPageTest, ButtonsFollowTheLevelIndex) {
    struct Case {
        int index;
        bool extraBottle, challenge, normalChallenge, skip;
    };
    // Samples the indices at which more buttons are open: the extra bottle at 2, the challenge at
    // 4, the skip at 7 and the normal challenge at 9. Indices 3, 5, 6 and 8 are not in the table.
    const Case cases[] = {
        {1, false, false, false, false}, {2, true, false, false, false},
        {4, true, true, false, false},   {7, true, true, false, true},
        {9, true, true, true, true},
    };
    // One login day with one reward already taken leaves nothing to collect, so the red point has
    // to stay off in the loop. Raising the days to 2 further down brings it on.
    record().loginDayNum = 1;
    record().GETRewardTimes = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE("level index " + std::to_string(c.index));
        PlayLevel(c.index);
        EXPECT_EQ(Button("btnExtraBottle")->interactable(), c.extraBottle);
        EXPECT_EQ(Shown("Main/btnExtraBottle/lockMarker"), !c.extraBottle);
        EXPECT_EQ(Button("btnChallenge")->interactable(), c.challenge);
        EXPECT_EQ(Shown("Main/btnChallenge/textChallengeState"), c.challenge);
        EXPECT_EQ(Shown("Main/btnChallenge/textChallengeLockState"), !c.challenge);
        EXPECT_EQ(Button("btnNormalChallenge")->interactable(), c.normalChallenge);
        EXPECT_EQ(Shown("Main/btnNormalChallenge/textNormalChallengeState"), c.normalChallenge);
        EXPECT_EQ(Shown("Main/btnSkipLevel"), c.skip);
        EXPECT_FALSE(Shown("Main/btnExitChallenge"));
        if (c.challenge) {
            EXPECT_FALSE(Shown("Main/btnChallenge/RedPoint"));
        }
    }
    record().loginDayNum = 2;
    PlayLevel(5);
    EXPECT_TRUE(Shown("Main/btnChallenge/RedPoint")) << "a sign-in challenge is waiting";
}

TEST_F(MainPageTest, TheStartInterstitialComesFromIndexNineExceptAfterASkip) {
    WaitOutAdvertSpacing();
    PlayLevel(8);
    StepSeconds(1.5);
    EXPECT_EQ(InterstitialsAtStart(), 0) << "index 8";

    PlayLevel(9);
    EXPECT_EQ(InterstitialsAtStart(), 0) << "not before a second of game time";
    StepSeconds(0.5);
    // The delay is bracketed: no request straight after the level opens, exactly one half a second
    // later.
    EXPECT_EQ(InterstitialsAtStart(), 1) << "index 9, a second after the opening";

    WaitOutAdvertSpacing();
    // The flag must be set before the level opens, because the opening reads it and clears it. The
    // total then stays at the 1 from index 9.
    flow().SetSkipLevelByAd(true);
    PlayLevel(10);
    StepSeconds(1.5);
    EXPECT_EQ(InterstitialsAtStart(), 1) << "none right after a skip by advert";
    EXPECT_FALSE(flow().skipLevelByAd()) << "the skip is forgotten at the opening";

    // A new opening drops the interstitial still waiting from the previous one.
    WaitOutAdvertSpacing();
    // Level 11 leaves a request waiting, and the first extra opening replaces it with another. The
    // second opening carries the skip flag and asks for none itself, so if either earlier request
    // survived, the total would rise above 1.
    PlayLevel(11);
    UIController::Open(UIPageId::Main);
    flow().SetSkipLevelByAd(true);
    UIController::Open(UIPageId::Main);
    StepSeconds(1.5);
    EXPECT_EQ(InterstitialsAtStart(), 1);
}

TEST_F(MainPageTest, TheBannerIsRequestedOncePerRunFromIndexTwo) {
    PlayLevel(1);
    EXPECT_EQ(LogCount("ShowBanner Level_Start Bottom"), 0);
    PlayLevel(2);
    EXPECT_EQ(LogCount("ShowBanner Level_Start Bottom"), 1);
    PlayLevel(3);
    // Going back below index 2 and up again must not bring a second request. The check after it
    // matches any banner line, whatever its arguments.
    PlayLevel(0);
    PlayLevel(5);
    EXPECT_EQ(LogCount("ShowBanner"), 1);
}

TEST_F(MainPageTest, UndoNeedsAMoveWhileUndosAreLeftAndOffersMoreWhenNoneAre) {
    PlayLevel(3);
    record().SetUndoTimes(2);
    main->UpdateUndoBtn();
    ASSERT_TRUE(Click("Main/btnUndo"));
    EXPECT_EQ(record().UndoTimes(), 2) << "an empty move stack: nothing happens";
    EXPECT_FALSE(UIController::IsOpened(UIPageId::ExtraUndo));

    // Bottles are numbered from zero with the full ones first, so the count of full bottles is
    // also the index of the first empty one.
    Pour(1, decant::GameController::LevelData()->FullBottleCount);  // into the first empty one
    ASSERT_EQ(decant::BottlesManager::MoveOpStack().size(), 1u);
    ASSERT_TRUE(Click("Main/btnUndo"));
    EXPECT_TRUE(decant::BottlesManager::MoveOpStack().empty());
    // One undo takes the move off the stack, lowers the stock from 2 to 1 and counts as one item
    // used.
    EXPECT_EQ(record().UndoTimes(), 1);
    EXPECT_EQ(main->textUndoTimes->text(), "1");
    EXPECT_EQ(flow().itemUseCount(), 1);

    record().SetUndoTimes(0);
    ASSERT_TRUE(Click("Main/btnUndo"));
    EXPECT_TRUE(UIController::IsOpened(UIPageId::ExtraUndo))
        << "no undos left opens the offer even with an empty move stack";
}

TEST_F(MainPageTest, TheExtraBottleComesFromTheStockOrTheOffer) {
    PlayLevel(3);
    // Taken before the clicks as the base for both checks: the stock adds one bottle, and opening
    // the offer adds none.
    const size_t bottles = decant::BottlesManager::bottleControllers().size();
    record().SetBottleAmount(2);
    ASSERT_TRUE(Click("Main/btnExtraBottle"));
    EXPECT_EQ(decant::BottlesManager::bottleControllers().size(), bottles + 1);
    EXPECT_EQ(record().BottleAmount(), 1);
    EXPECT_EQ(main->textExtraBottle->text(), "1");
    EXPECT_FALSE(UIController::IsOpened(UIPageId::ExtraBottle));

    record().SetBottleAmount(0);
    ASSERT_TRUE(Click("Main/btnExtraBottle"));
    EXPECT_TRUE(UIController::IsOpened(UIPageId::ExtraBottle));
    EXPECT_EQ(decant::BottlesManager::bottleControllers().size(), bottles + 1);
}

TEST_F(MainPageTest, FourteenBottlesShowTheHintInsteadOfAddingOne) {
    PlayLevel(3);
    auto& board = decant::BottlesManager::Instance();
    // Fills the board directly, without touching the player's stock. Each call has to add a
    // bottle, or the loop would not end.
    while (decant::BottlesManager::bottleControllers().size() < 14)
        board.AddEmptyBottle();
    record().SetBottleAmount(3);
    ASSERT_TRUE(Click("Main/btnExtraBottle"));
    EXPECT_EQ(decant::BottlesManager::bottleControllers().size(), 14u);
    // The refused click costs nothing: the stock of 3 is still 3.
    EXPECT_EQ(record().BottleAmount(), 3);
    auto* hint = Find<decant::LocText>("Main/GuideController/normalChallengeGudie");
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->activeInHierarchy());
    EXPECT_EQ(hint->term(), "idt_BottleAmountReachMax");
}

TEST_F(MainPageTest, TheTimedChallengeWaitsForTheFirstTouchAndFailsOnce) {
    PlayLevel(4);
    decant::UIController::Close(UIPageId::Main);
    flow().StartChallengeLevel(1);  // 75 seconds
    StepSeconds(0.7);
    auto* clock = main->textChallengeTimeClock;
    ASSERT_TRUE(clock->activeInHierarchy());
    EXPECT_FALSE(Shown("Main/levelTitle"));
    EXPECT_TRUE(Shown("Main/btnExitChallenge"));
    EXPECT_FALSE(Shown("Main/btnSkipLevel"));
    EXPECT_FALSE(Shown("Main/btnReset"));
    StepSeconds(3);
    EXPECT_EQ(clock->text(), "00:01:15") << "the full time until the first touch";

    TapBottle(0);
    StepSeconds(1.01);
    // 75 seconds less 1.01 leaves 73.99, which is cut to 73 and shown as 00:01:13. Rounding would
    // show 00:01:14.
    EXPECT_EQ(clock->text(), "00:01:13") << "whole seconds, truncated";

    // Sets the time left directly instead of waiting out more than a minute; 0.6 seconds then
    // carries it past zero.
    main->ChallengeTimeClock = 0.5f;
    const auto failed = UIPageId::ChallengeLevelFailed;
    StepSeconds(0.6);
    EXPECT_TRUE(decant::UIController::IsOpened(failed));
    decant::UIController::Close(failed);
    // Time goes on after the page is closed. The page must not open again, and the clock has to
    // stand at zero rather than go negative.
    StepSeconds(2);
    EXPECT_FALSE(decant::UIController::IsOpened(failed)) << "opened once";
    EXPECT_EQ(clock->text(), "00:00:00");

    // A retry's extra time runs down and fails again.
    decant::GameController::SetRetryTime(1);
    // Longer than the single second granted, so the failure page has to open again although it was
    // already shown once for this challenge.
    StepSeconds(1.5);
    EXPECT_TRUE(decant::UIController::IsOpened(failed));
}

TEST_F(MainPageTest, AStepChallengeCountsItsMovesDown) {
    PlayLevel(4);
    decant::UIController::Close(UIPageId::Main);
    flow().StartChallengeLevel(0);  // 20 moves
    StepSeconds(0.7);
    auto* counter = Find<engine::Text>("Main/challengeTitle/textChallengeStepsCount");
    ASSERT_NE(counter, nullptr);
    EXPECT_TRUE(counter->activeInHierarchy());
    EXPECT_TRUE(Shown("Main/textChallengeSteps"));
    EXPECT_EQ(counter->text(), "20");
    // A single pour is one move, so the counter goes from 20 to 19.
    Pour(2, 5);
    EXPECT_EQ(counter->text(), "19");
}

TEST_F(MainPageTest, AChallengeWithoutExtraBottlesKeepsItsButtonHidden) {
    PlayLevel(4);
    decant::UIController::Close(UIPageId::Main);
    flow().StartNormalChallengeLevel(3);  // restricted to the board's own bottles
    StepSeconds(0.7);
    EXPECT_FALSE(Shown("Main/btnExtraBottle"));
    UIController::Close(UIPageId::Main);
    // Reads the button's own flag: with the page closed its parent may be inactive, and Shown()
    // would then be false even though the button had been switched back on.
    EXPECT_TRUE(Find<engine::Node>("Main/btnExtraBottle")->activeSelf()) << "closing shows it";
}

// The first ordinary level past the teaching ones for which `pick` holds.
int FirstLevel(const std::function<bool(const decant::LevelData&)>& pick) {
    const auto& levels = decant::GameController::LevelDatabase().LevelData;
    // Indices start at zero, so the search begins with the fifth level. When nothing matches the
    // result is -1, which callers have to rule out before they play it.
    for (size_t i = 4; i < levels.size(); ++i) {
        if (pick(levels[i]))
            return static_cast<int>(i);
    }
    return -1;
}

TEST_F(MainPageTest, HardLevelsShowTheirMarkUnderTheNumber) {
    struct Case {
        decant::HardMark mark;
        const char* term;  // nullptr: no tag
    };
    for (const Case& c :
         {Case{decant::HardMark::VeryHard, "idt_VeryHardLevel"},
          Case{decant::HardMark::Hard, "idt_HardLevel"}, Case{decant::HardMark::None, nullptr}}) {
        const int index = FirstLevel([&](const auto& level) { return level.hardMark == c.mark; });
        // Guards PlayLevel from the -1 of a failed search, and says which mark is absent from the
        // database.
        ASSERT_GE(index, 0) << "the database marks some levels " << ToString(c.mark);
        SCOPED_TRACE("level " + std::to_string(index + 1));
        PlayLevel(index);
        // The None case matters as well: it is played after the marked levels, so a tag left over
        // from them would show here.
        EXPECT_EQ(Shown("Main/levelTitle/hardMarkTag"), c.term != nullptr);
        if (c.term) {
            EXPECT_EQ(main->textHardMark->term(), c.term);
        }
    }
    // A challenge hides the level title, and its level carries no mark of its own.
    PlayLevel(
        FirstLevel([](const auto& level) { return level.hardMark != decant::HardMark::None; }));
    UIController::Close(UIPageId::Main);
    flow().StartChallengeLevel(0);
    StepSeconds(0.7);
    EXPECT_FALSE(Shown("Main/levelTitle/hardMarkTag"));
}

TEST_F(MainPageTest, HiddenColoursOnAWallKeepTheExtraBottleOff) {
    // Both conditions have to hold on the same level; a wall or hidden colours alone does not
    // select it.
    const int index = FirstLevel([](const auto& level) {
        return level.hasDividingWall && level.playType == decant::PlayType::HideColor;
    });
    ASSERT_GE(index, 0) << "the database mixes hidden colours with walls";
    PlayLevel(index);
    EXPECT_FALSE(Shown("Main/btnExtraBottle"));
    // Shows that the page itself is open, so the extra bottle button is off by its own rule and
    // not because everything is hidden.
    EXPECT_TRUE(Shown("Main/btnUndo"));
}

TEST_F(MainPageTest, TheListenersKeepTheLabelsCurrent) {
    PlayLevel(2);
    record().SetCoinCount(321);
    EXPECT_EQ(main->textCoin->text(), "321");
    // The highest index is written as a plain field, and the setter on the next line then has the
    // label refreshed. The label follows the highest level, 41 + 1 = 42, not the current one,
    // which would give 4.
    record().MaxCurLevelIndex = 41;
    record().SetCurLevelIndex(3);
    EXPECT_EQ(main->textLevel->text(), " 42 ");
    record().SetUndoTimes(9);
    engine::Messenger::Broadcast(decant::events::OnExtraUndoButton);
    EXPECT_EQ(main->textUndoTimes->text(), "9");
    // Only the message is sent and no challenge is started, so it is the page's listener that
    // hides the title.
    engine::Messenger::Broadcast(decant::events::OnEnterChallengeLevel, true);
    EXPECT_FALSE(Shown("Main/levelTitle"));
}

TEST_F(MainPageTest, NoMovesPulsesTheExtraBottleButtonUntilTheNextOpening) {
    // At index 1 the extra bottle button is still locked, so the same message that starts the
    // pulse at index 3 must leave its scale at 1.
    PlayLevel(1);
    engine::Messenger::Broadcast(decant::events::OnNoSteps, true);
    StepSeconds(0.4);
    EXPECT_FLOAT_EQ(Button("btnExtraBottle")->localScale().x, 1) << "locked: no pulse";

    PlayLevel(3);
    engine::Messenger::Broadcast(decant::events::OnNoSteps, true);
    StepSeconds(0.4);
    EXPECT_GT(Button("btnExtraBottle")->localScale().x, 1.02f);
    // Opening the page again has to stop the pulse and also put the scale back to exactly 1, not
    // leave it at the size it had reached.
    UIController::Open(UIPageId::Main);
    StepSeconds(0.4);
    EXPECT_FLOAT_EQ(Button("btnExtraBottle")->localScale().x, 1);
}

TEST_F(MainPageTest, SkippingByAdvertMovesOnWithoutAnInterstitial) {
    decant::AdsDummyHandler::SetReadiness(decant::AdsReadiness::Always);
    WaitOutAdvertSpacing();
    PlayLevel(12);
    // Long enough for the start interstitial of index 12 to appear. Its panel has to be closed
    // before the skip button is clicked.
    StepSeconds(1.2);
    // The base for the last count: whatever level 12 asked for is included, so only a request
    // after the skip would change it.
    const int interstitials = InterstitialsAtStart();
    EXPECT_FALSE(Shown("Main/btnSkipLevel/adMarker"));
    ASSERT_TRUE(Button("btnSkipLevel")->interactable());
    ASSERT_TRUE(Click("AdsDummyCanvas/InterstitialPanel/panel/btnClose"));
    // The result is kept so that a failed click can print its own error text.
    auto skip = Click("Main/btnSkipLevel");
    ASSERT_TRUE(skip) << skip.error;
    ASSERT_TRUE(Shown("AdsDummyCanvas/RewardPanel"));
    // The spacing is waited out again before the reward is given; otherwise a missing interstitial
    // at the next level could be due to the spacing instead of the skip.
    WaitOutAdvertSpacing();
    ASSERT_TRUE(Click("AdsDummyCanvas/RewardPanel/panel/btnReward"));
    StepSeconds(1.5);
    EXPECT_EQ(record().CurLevelIndex(), 13);
    EXPECT_EQ(record().totalADNum, 1);
    EXPECT_EQ(InterstitialsAtStart(), interstitials);

    decant::AdsDummyHandler::SetReadiness(decant::AdsReadiness::Never);
    // The page is opened again so that it takes up the changed readiness: with no advert to be
    // had, the marker shows and the button is off.
    UIController::Open(UIPageId::Main);
    EXPECT_TRUE(Shown("Main/btnSkipLevel/adMarker"));
    EXPECT_FALSE(Button("btnSkipLevel")->interactable());
}

TEST_F(MainPageTest, TheMenuButtonsOpenTheirPages) {
    // Index 10 lies past the levels at which both challenge buttons are locked, so all four
    // buttons react to a click.
    PlayLevel(10);
    struct Case {
        const char* button;
        UIPageId page;
    };
    for (const Case& c : {Case{"btnShop", UIPageId::Shop}, Case{"btnSetting", UIPageId::Info},
                          Case{"btnChallenge", UIPageId::Challenge},
                          Case{"btnNormalChallenge", UIPageId::NormalChallenge}}) {
        SCOPED_TRACE(c.button);
        ASSERT_TRUE(Click(std::string("Main/") + c.button));
        EXPECT_TRUE(UIController::IsOpened(c.page));
        // Closes each page before the next click, so that it does not lie over the main page's
        // buttons.
        UIController::Close(c.page);
    }
    // Checked after the pages have been closed again, so closing them must not clear the flag.
    EXPECT_TRUE(flow().isChallengePageOpen());
    EXPECT_FALSE(Shown("Main/btnMoreGame")) << "hidden on the first frame";
}

}  // namespace
