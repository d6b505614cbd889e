// The red envelope and the game-speed page, opened by their ids over a level and then used
// through the real input path: the free first envelope, taking one for a test advert, the
// refusals that stretch the interval, and the two speeds.
#include <gtest/gtest.h>

#include <optional>

#include "board/game_events.h"
#include "engine/messenger.h"
#include "engine/time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "flow/game_controller.h"
#include "game_harness.h"
#include "record/time_controller.h"
#include "ui/pages/red_envelope_page.h"
#include "ui/ui_controller.h"

namespace {

using decant::GameController;
using decant::UIController;
using decant::UIPageId;

// Opens the red envelope and speed pages over a running level and drives them with clicks, short
// scripts and stepped time. PlayFrom() boots the game, sets the level and starts listening for the
// amount handed to the settle page; OpenEnvelope() then waits out the opening animation. The tests
// compare three places that have to agree: the flow controller, the record in memory and the
// record file. The listener must be added after the boot and removed before the fixture is torn
// down.
constexpr const char* kTake = "RedEnvelope/trans/getRewardBtn";
constexpr const char* kDecline = "RedEnvelope/trans/nextLevelBtn";
constexpr const char* kAmount = "RedEnvelope/trans/redEnvelopeRect/rmbText";
constexpr const char* kInterstitialClose = "AdsDummyCanvas/InterstitialPanel/panel/btnClose";
constexpr double kOpeningSeconds = 2.5;  // the envelope's whole opening sequence, and a little

class RedEnvelopeSpeedUpTest : public scenario::ScenarioTest {
protected:
    // The listener's lambda captures this fixture, so it has to be removed before the fixture
    // goes. The handle is empty when a test stopped before PlayFrom() reached its last line.
    void TearDown() override {
        if (m_listener)
            engine::Messenger::RemoveListener(decant::events::OnRedEnvelopeInSettleUpdate,
                                              *m_listener);
        ScenarioTest::TearDown();
    }
    // Levels are counted from zero, so PlayFrom(0) is the first level. Adverts are always ready
    // here, which means that a missing advert in a test comes from the page's own choice.
    void PlayFrom(int index) {
        Boot({.ads = decant::AdsReadiness::Always});
        // The current and the highest level are set together, and before the start button is
        // clicked, so that play begins from a consistent record.
        game().Record().SetCurLevelIndex(index);
        game().Record().MaxCurLevelIndex = index;
        ASSERT_TRUE(game().Click("Start/startBtn"));
        game().StepSeconds(1.5);
        ASSERT_TRUE(game().IsOpen(UIPageId::Main));
        // Keeps just the latest amount. A test that expects a second hand-over, or none, resets
        // handedOver first.
        m_listener = engine::Messenger::AddListener(decant::events::OnRedEnvelopeInSettleUpdate,
                                                    [this](double cash) { handedOver = cash; });
    }
    // Steps past the whole opening, because the page's cover takes taps while it animates.
    void OpenEnvelope() {
        UIController::Open(UIPageId::RedEnvelope);
        game().StepSeconds(kOpeningSeconds);
    }
    // Looks at the whole chain of parents, so a node that is active itself but sits under a hidden
    // parent counts as not shown. A missing node counts as not shown too.
    bool Shown(const std::string& path) {
        engine::Node* node = game().canvas().Find(path);
        return node && node->activeInHierarchy();
    }
    // Dereferences the page without a check, so the envelope page must exist when this is called.
    decant::RedEnvelopePage& envelope() {
        return *UIController::GetPage<decant::RedEnvelopePage>(UIPageId::RedEnvelope);
    }
    void Script(const std::string& text) {
        // Gives back a failure when a script step goes wrong, and nothing when the script ran
        // through.
        auto failure = game().RunScript(text, 30);
        ASSERT_FALSE(failure) << failure->ToString();
    }

    // Empty means that no hand-over happened, which an amount of 0 could not express.
    std::optional<double> handedOver;

private:
    std::optional<engine::Messenger::Handle> m_listener;
};

TEST_F(RedEnvelopeSpeedUpTest, TheFirstLevelsEnvelopeIsFreeAndCannotBeDeclined) {
    PlayFrom(0);
    OpenEnvelope();
    EXPECT_EQ(game().TextAt(kAmount), "3.88 yuan");
    EXPECT_FALSE(Shown(kDecline));
    // The mask over the take button is the sign of a free envelope; it and the decline button are
    // never expected together in these tests.
    EXPECT_TRUE(Shown(std::string(kTake) + "/redMaskImage"));
    ASSERT_TRUE(game().Click(kTake));
    game().Step();
    EXPECT_FALSE(log.Contains("ShowRewardVideo")) << "no advert for the free envelope";
    auto& flow = GameController::Instance();
    EXPECT_TRUE(flow.getRedEnvelope());
    EXPECT_DOUBLE_EQ(flow.envelopeCash(), 3.88);
    // Taking the envelope also leaves no interstitial due afterwards.
    EXPECT_FALSE(flow.showInsertAD());
    EXPECT_FALSE(game().IsOpen(UIPageId::RedEnvelope));
    EXPECT_TRUE(game().IsOpen(UIPageId::Settle)) << "handed over to the settle page";
    ASSERT_TRUE(handedOver);
    EXPECT_DOUBLE_EQ(*handedOver, 3.88);
    EXPECT_DOUBLE_EQ(game().Record().CashPool(), 0) << "the amount is not paid into the pool";

    // The free cover goes with the page: the next opening shows the decline button again.
    UIController::Close(UIPageId::Settle);
    // The level is set on the record and on the controller alike, so both name a level past the
    // first when the envelope opens again.
    game().Record().SetCurLevelIndex(3);
    GameController::SetCurLevelIndex(3);
    OpenEnvelope();
    EXPECT_TRUE(Shown(kDecline));
    EXPECT_FALSE(Shown(std::string(kTake) + "/redMaskImage"));
}

// Taking the free envelope counts no advert (the settle page, open beneath it here, counts the
// first level's win itself when it opens).
TEST_F(RedEnvelopeSpeedUpTest, TheFreeEnvelopeCountsNoAdvert) {
    PlayFrom(0);
    UIController::Open(UIPageId::Settle);
    game().Step();
    // Read after the settle page has opened and counted its own win; taken earlier, the baseline
    // would be too low and the comparison below would fail for the wrong reason.
    const int adverts = game().Record().totalADNum;
    OpenEnvelope();
    ASSERT_TRUE(Shown(std::string(kTake) + "/redMaskImage"));
    ASSERT_TRUE(game().Click(kTake));
    game().Step();
    EXPECT_TRUE(GameController::Instance().getRedEnvelope());
    EXPECT_EQ(game().Record().totalADNum, adverts);
    // The file is checked as well as memory, since a count saved by mistake would come back at the
    // next start.
    ASSERT_TRUE(game().RecordFile());
    EXPECT_EQ(game().RecordFile()->totalADNum, adverts) << "the envelope's save holds no advert";
}

// On the first normal challenge, until its reward is collected, the envelope is free too, and
// closing it hands the amount over to the settle page even when that page is already open.
TEST_F(RedEnvelopeSpeedUpTest, TheFirstNormalChallengesEnvelopeIsFreeAndHandedOverOnClosing) {
    PlayFrom(12);
    UIController::Open(UIPageId::Settle);
    game().Step();
    // Both values are needed: the flag says that a normal challenge is being played, the index
    // says it is the first one.
    GameController::SetEnterNormalChallengeLevel(true);
    GameController::SetCurNormalChallengeLevelIndex(0);
    OpenEnvelope();
    EXPECT_EQ(game().TextAt(kAmount), "3.88 yuan");
    EXPECT_FALSE(Shown(kDecline));
    EXPECT_TRUE(Shown(std::string(kTake) + "/redMaskImage"));
    ASSERT_TRUE(game().Click(kTake));
    game().Step();
    EXPECT_FALSE(log.Contains("ShowRewardVideo")) << "no advert for the free envelope";
    EXPECT_FALSE(game().IsOpen(UIPageId::RedEnvelope));
    EXPECT_TRUE(game().IsOpen(UIPageId::Settle));
    // The settle page was opened before the envelope, so the hand-over cannot depend on that page
    // being opened by the envelope's closing.
    ASSERT_TRUE(handedOver) << "handed over though the settle page was open";
    EXPECT_DOUBLE_EQ(*handedOver, 3.88);

    // The settle page has collected that challenge's reward: the envelope costs an advert
    // again, and a refusal over the open settle page hands nothing over.
    ASSERT_TRUE(game().Record().IsRewardGot(0));
    // The flag is set again so that the level is still a challenge; what differs from the first
    // opening is the reward already collected.
    GameController::SetEnterNormalChallengeLevel(true);
    // Clears the 3.88 from the first opening, which would otherwise hide whether the refusal sent
    // anything.
    handedOver.reset();
    OpenEnvelope();
    EXPECT_TRUE(Shown(kDecline));
    EXPECT_FALSE(Shown(std::string(kTake) + "/redMaskImage"));
    ASSERT_TRUE(game().Click(kDecline));
    game().Step();
    EXPECT_FALSE(handedOver);
}

TEST_F(RedEnvelopeSpeedUpTest, TapsWaitForTheOpeningAndThePulseFollowsIt) {
    PlayFrom(3);
    // Opened directly instead of through OpenEnvelope(), because this test has to act in the
    // middle of the opening.
    UIController::Open(UIPageId::RedEnvelope);
    game().StepSeconds(1.0);
    EXPECT_FALSE(game().Click(kTake)) << "the cover takes taps while the page animates";
    EXPECT_FALSE(log.Contains("ShowRewardVideo"));
    // Together with the second above this makes 2.5 seconds, the same as kOpeningSeconds, so the
    // opening is over.
    game().StepSeconds(1.5);
    auto* take = game().canvas().Find(kTake);
    auto* decline = game().canvas().Find(kDecline);
    EXPECT_NEAR(decline->localScale().x, decant::RedEnvelopePage::kDeclineScale, 1e-4);
    game().StepSeconds(0.5);
    // The upper bound is the pulse's peak with a small float tolerance; the lower one shows that
    // the button has left its resting size.
    EXPECT_GT(take->localScale().x, 1.02f) << "the take button pulses";
    EXPECT_LE(take->localScale().x, decant::RedEnvelopePage::kPulseScale + 1e-4f);
}

TEST_F(RedEnvelopeSpeedUpTest, AnEnvelopeForAnAdvertIsPaidOnlyWhenTheVideoWasWatched) {
    PlayFrom(3);
    const int adverts = game().Record().totalADNum;
    OpenEnvelope();
    // Read before any advert, so that the amount paid can be compared with the amount the player
    // was offered.
    const double offered = envelope().redEnvelopeCash;
    // The first video is closed early. That must leave the page, the advert count and the
    // hand-over untouched, so the same button can be used again.
    Script(std::string("click ") + kTake + "\nad close\nwait 0.5");
    EXPECT_TRUE(log.Contains("ShowRewardVideo Double_Bonus_LevelEnd"));
    EXPECT_TRUE(game().IsOpen(UIPageId::RedEnvelope)) << "the page stays and can be declined";
    EXPECT_FALSE(GameController::Instance().getRedEnvelope());
    EXPECT_EQ(game().Record().totalADNum, adverts);
    EXPECT_FALSE(handedOver);

    // The second video is watched to its end, and one reward settles everything: the cash, the
    // count, the save and the move to the settle page.
    Script(std::string("click ") + kTake + "\nad reward");
    EXPECT_TRUE(GameController::Instance().getRedEnvelope());
    EXPECT_DOUBLE_EQ(GameController::Instance().envelopeCash(), offered);
    EXPECT_EQ(envelope().rewardResult, 1);
    EXPECT_EQ(game().Record().totalADNum, adverts + 1);
    ASSERT_TRUE(game().RecordFile());
    EXPECT_EQ(game().RecordFile()->totalADNum, adverts + 1) << "saved at once";
    EXPECT_FALSE(game().IsOpen(UIPageId::RedEnvelope));
    EXPECT_TRUE(game().IsOpen(UIPageId::Settle));
    ASSERT_TRUE(handedOver);
    EXPECT_DOUBLE_EQ(*handedOver, offered);
}

TEST_F(RedEnvelopeSpeedUpTest, ALateRewardForADeclinedEnvelopePaysOnceAndHandsOverOnce) {
    PlayFrom(3);
    const int adverts = game().Record().totalADNum;
    OpenEnvelope();
    // Leaves a requested advert unanswered by a reward and then declines, which already hands the
    // player over to the settle page.
    Script(std::string("click ") + kTake + "\nad close\nwait 0.5\nclick " + kDecline);
    ASSERT_TRUE(game().IsOpen(UIPageId::Settle));
    // The settle page is closed and the amount cleared, so a second hand-over would show up in
    // either of them.
    UIController::Close(UIPageId::Settle);
    handedOver.reset();

    // Calls the handler directly to stand for a reward that arrives after the page was declined.
    // The advert still counts and the envelope is still granted.
    decant::AdsDummyHandler::Instance().OnRewardVideoWatched();
    EXPECT_EQ(game().Record().totalADNum, adverts + 1);
    EXPECT_TRUE(GameController::Instance().getRedEnvelope());
    EXPECT_FALSE(game().IsOpen(UIPageId::Settle)) << "no second hand-over";
    EXPECT_FALSE(handedOver);
    // A repeated callback finds nothing left to pay, so the count stays at one more than at the
    // start.
    decant::AdsDummyHandler::Instance().OnRewardVideoWatched();
    EXPECT_EQ(game().Record().totalADNum, adverts + 1);
}

TEST_F(RedEnvelopeSpeedUpTest, TheThirdRefusalStretchesTheIntervalToFour) {
    PlayFrom(3);
    struct After {
        int count;
        int interval;
    };
    // The refusals add up over one running game: the interval stays 2 after the first and second
    // and becomes 4 after the third.
    for (After expected : {After{1, 2}, After{2, 2}, After{3, 4}}) {
        SCOPED_TRACE("refusal " + std::to_string(expected.count));
        OpenEnvelope();
        ASSERT_TRUE(game().Click(kDecline));
        game().Step();
        EXPECT_FALSE(game().IsOpen(UIPageId::RedEnvelope));
        EXPECT_TRUE(game().IsOpen(UIPageId::Settle));
        EXPECT_FALSE(GameController::Instance().getRedEnvelope());
        EXPECT_EQ(GameController::redEnvelopeInterval(), expected.interval);
        EXPECT_EQ(game().Record().RedEnvelopeInterval, expected.interval) << "in memory";
        // The file is read afresh on each pass, because every refusal has to be saved by itself
        // and not just the last.
        auto saved = game().RecordFile();
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->RedEnvelopeInterval, expected.interval);
        EXPECT_EQ(saved->SkipRedEnvelopeCount(), expected.count);
        // Closed so that the next pass proves again that a refusal opens it.
        UIController::Close(UIPageId::Settle);
        // The settle page asked for an interstitial on its way; a player closes it.
        game().StepSeconds(0.5);
        // The interstitial is not up after every refusal, so it is closed just when it is shown;
        // left open, it would lie over the next envelope.
        if (Shown(kInterstitialClose)) {
            ASSERT_TRUE(game().Click(kInterstitialClose));
        }
    }
}

TEST_F(RedEnvelopeSpeedUpTest, EachSpeedButtonSetsTheGameSpeedAndSavesIt) {
    PlayFrom(3);
    // The page drops the fraction: 3725.9 seconds is 3600 + 120 + 5, shown as 01:02:05.
    game().Record().LeftTime = 3725.9f;
    struct Case {
        const char* button;
        int scale;
    };
    // Double speed goes first, so the second pass has a changed scale to bring back to 1.
    for (Case c : {Case{"doubleSpeedBtn", 2}, Case{"normalSpeedBtn", 1}}) {
        SCOPED_TRACE(c.button);
        UIController::Open(UIPageId::SpeedUp);
        game().StepSeconds(0.6);
        EXPECT_EQ(game().TextAt("SpeedUp/_trans/panel/timePill/timeText"), "01:02:05");
        ASSERT_TRUE(game().Click(std::string("SpeedUp/_trans/panel/") + c.button));
        game().Step();
        EXPECT_EQ(game().Record().SpeedUpScale, c.scale);
        // The record and the engine's clock hold the speed separately, so both are checked.
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), float(c.scale));
        ASSERT_TRUE(game().RecordFile());
        EXPECT_EQ(game().RecordFile()->SpeedUpScale, c.scale) << "saved at once";
        EXPECT_TRUE(game().IsOpen(UIPageId::SpeedUp)) << "it scales away first";
        // Time enough for the closing animation, after which the page counts as closed.
        game().StepSeconds(0.35);
        EXPECT_FALSE(game().IsOpen(UIPageId::SpeedUp));
    }
    EXPECT_TRUE(log.Contains("Time.timeScale 2"));
}

TEST_F(RedEnvelopeSpeedUpTest, TheSpeedPageMarksTheSpeedInUseAndCountsTheTimeDown) {
    PlayFrom(3);
    // Set before the page opens, so the mark has to come from the record and not from a click.
    game().Record().SpeedUpScale = 2;
    game().Record().LeftTime = 61;
    UIController::Open(UIPageId::SpeedUp);
    game().StepSeconds(0.6);
    EXPECT_TRUE(Shown("SpeedUp/_trans/panel/doubleSpeedBtn/mark"));
    EXPECT_FALSE(Shown("SpeedUp/_trans/panel/normalSpeedBtn/mark"));
    EXPECT_EQ(game().TextAt("SpeedUp/_trans/panel/timePill/timeText"), "00:01:01");
    // Changed while the page is open: one step is enough to redraw the text, and 59.5 is cut down
    // to 59, not rounded up to 60.
    game().Record().LeftTime = 59.5f;
    game().Step();
    EXPECT_EQ(game().TextAt("SpeedUp/_trans/panel/timePill/timeText"), "00:00:59");
    ASSERT_TRUE(game().Click("SpeedUp/_trans/panel/returnBtn"));
    game().StepSeconds(0.35);
    EXPECT_FALSE(game().IsOpen(UIPageId::SpeedUp));
    EXPECT_EQ(game().Record().SpeedUpScale, 2) << "closing changes nothing";
}

}  // namespace
