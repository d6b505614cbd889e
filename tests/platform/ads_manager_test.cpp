// The advert facade: spacing, HideAds, the reward slot, and the channel handlers' host calls.
#include <gtest/gtest.h>

#include "engine/clock.h"
#include "engine/time.h"
#include "engine/ui/image.h"
#include "platform/ads/ads_define.h"
#include "platform/ads/ads_manager.h"
#include "platform/ads/ads_vexmora_xiaomi_handler.h"
#include "platform/ads/ads_vivo_handler.h"
#include "platform/ads/native_ad_mask_canvas.h"
#include "platform/app_configs.h"
#include "platform/mask_page_hooks.h"
#include "platform_fixture.h"

namespace {

using decant::AdsDefine;
using decant::AdsManager;
using decant::BannerPos;

// Drives the advert facade and two channel handlers against a fake host, checking which host calls
// and log lines come out. A request goes from AdsManager to the handler given to Init, and from
// there to the host, which records it. Replies travel the other way: SendMessage names a handler
// object and a method, and the tests call DeliverHostMessages before they look for the effect.
// SetUp runs Init first and then clears the host and the log, so the tests start from empty
// records. Spacing tests move real time with AdvanceTo or Step before making a request.
class AdsManagerTest : public platformtest::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        AdsManager::Init(decant::AdsVexmoraXiaoMiHandler::Instance(), decant::AppConfigs{});
        host->Clear();
        log.Clear();
    }
    // Real time moves in whole frames of 0.1 s.
    void AdvanceTo(double seconds) {
        // The small slack absorbs rounding in the summed 0.1 s frames. Ten additions of 0.1 give
        // slightly less than 1.0, and without the slack such a sum would cost one extra frame and
        // overshoot the target. A target already passed runs no frame, so time does not go back.
        while (engine::Time::realtimeSinceStartup() < seconds - 1e-6)
            Step(0.1);
    }
    // Counts since the last host->Clear(). The one method name covers interstitial, full-screen
    // and splash requests, because this handler sends them to the same combined host call.
    int Shown() { return int(host->CallsTo("ShowNativeOrInterstitial").size()); }
    decant::AdsVexmoraXiaoMiHandler& handler() {
        return decant::AdsVexmoraXiaoMiHandler::Instance();
    }
};

// The facade requests that can end in the combined host call, named so that a table row can pick
// one.
enum class Kind { Interstitial, FullScreen, Splash };

// Uses one fixed placement per kind, since the spacing tests care about when a request is made and
// not about where it comes from.
void Request(Kind kind) {
    switch (kind) {
        case Kind::Interstitial:
            AdsManager::ShowInterstitial(AdsDefine::In_Level);
            break;
        case Kind::FullScreen:
            AdsManager::ShowFullScreenVideo(AdsDefine::Level_Finished);
            break;
        case Kind::Splash:
            AdsManager::ShowSpashVideo(AdsDefine::Game_Open);
            break;
    }
}

// The rows pin the gap at about 5 s: after a show at 6, a request at 10.9 is dropped and one at
// 11.1 passes. The clock starts at 0, so a request at 2 is too early as well. In the splash row, a
// counted splash at 6.5 would leave only 4.6 s before 11.1 and block that interstitial.
TEST_F(AdsManagerTest, SpacedAdvertsShareOneRealTimeClock) {
    struct Step {
        // Seconds of real time since the reset at the start of the case, not since the previous
        // step. Steps must be listed in rising order, because AdvanceTo cannot go back.
        double at;
        Kind kind;
        bool passed;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"too soon after start", {{2, Kind::Interstitial, false}, {5.1, Kind::Interstitial, true}}},
        {"second interstitial 3 s later",
         {{6, Kind::Interstitial, true}, {9, Kind::Interstitial, false}}},
        {"full-screen 3 s after an interstitial",
         {{6, Kind::Interstitial, true},
          {9, Kind::FullScreen, false},
          {11.1, Kind::FullScreen, true}}},
        {"dropped requests do not move the clock",
         {{6, Kind::Interstitial, true},
          {10.9, Kind::Interstitial, false},
          {11.1, Kind::Interstitial, true}}},
        {"splash is neither spaced nor counted",
         {{1, Kind::Splash, true},
          {6, Kind::Interstitial, true},
          {6.5, Kind::Splash, true},
          {11.1, Kind::Interstitial, true}}},
    };
    for (const auto& c : cases) {
        // Times in the table count from zero, so the clock restarts for each case. The facade's
        // state is replaced as well, or the last show time of the previous case would carry over
        // into this one.
        engine::Time::Reset();
        bridge.adsManager() = {};  // the facade as a fresh start has it
        AdsManager::Init(handler(), decant::AppConfigs{});
        for (const auto& step : c.steps) {
            AdvanceTo(step.at);
            // Cleared just before the request, so Shown() gives 0 or 1 for this step alone and not
            // a running total.
            host->Clear();
            Request(step.kind);
            EXPECT_EQ(Shown(), step.passed ? 1 : 0) << c.name << " at " << step.at;
        }
    }
}

TEST_F(AdsManagerTest, SpacingRunsOnRealTimeNotGameTime) {
    // At four times speed, the 2 real seconds between the requests are 8 game seconds. A spacing
    // measured in game time would let the second request through, and the count would be 2.
    engine::Time::SetTimeScale(4);  // the game's speed-up
    AdvanceTo(6);
    Request(Kind::Interstitial);
    AdvanceTo(8);
    Request(Kind::Interstitial);
    EXPECT_EQ(Shown(), 1);
    // The recorded time is still that of the first request, in real seconds.
    EXPECT_NEAR(AdsManager::interLastShowTime(), 6, 1e-6);
}

// Two ways for real time to pass without ordinary frames: one very long frame, and no frame at
// all. Each is longer than the 5 s gap, so the request after it must pass.
TEST_F(AdsManagerTest, TimeAwayAndLongFramesCountTowardTheSpacing) {
    AdvanceTo(6);
    Request(Kind::Interstitial);
    // One hitch of 6 s: the frame's game step is capped, the real time it took is not.
    Step(6.0);
    // Drops the record of the show at 6 s, so the next count covers only the request made at 12 s.
    host->Clear();
    Request(Kind::Interstitial);
    EXPECT_EQ(Shown(), 1) << "a long frame counts in full";

    // In the background no frame runs at all; the monotonic clock still moves on.
    engine::Clock::AdvanceStepped(5.5);
    host->Clear();
    Request(Kind::Interstitial);
    EXPECT_EQ(Shown(), 1) << "time spent paused counts";
    // Show times add up from the start: 6 s of frames, the 6 s hitch and 5.5 s away give 17.5.
    // This also proves that the last request moved the clock.
    EXPECT_NEAR(AdsManager::interLastShowTime(), 6 + 6 + 5.5, 1e-4);
}

TEST_F(AdsManagerTest, HideAdsStopsEverythingButRewardedVideos) {
    // Ten seconds is well past the spacing gap, so the silence that follows can come only from
    // HideAds and not from a request made too early.
    AdvanceTo(10);
    AdsManager::SetHideAds(true);
    AdsManager::ShowBanner(AdsDefine::Level_Start);
    Request(Kind::Interstitial);
    Request(Kind::FullScreen);
    Request(Kind::Splash);
    AdsManager::ShowNativeAd(AdsDefine::NativeLevel, 0, 0, 100, 100);
    EXPECT_TRUE(host->calls().empty());
    EXPECT_EQ(AdsManager::interLastShowTime(), 0) << "suppressed requests leave the clock alone";

    int rewards = 0;
    // A rewarded video still reaches the host with HideAds on, and its callback still pays once
    // the host reports the video as watched.
    AdsManager::ShowRewardVideo(AdsDefine::RewardSkipLevel, [&] { ++rewards; });
    EXPECT_EQ(host->CallLines(), std::vector<std::string>{"ShowRewardVideo(skipLevel)"});
    host->SendMessage("AdsVexmoraXiaoMiHandler", "OnRewardVideoWatched");
    DeliverHostMessages();
    EXPECT_EQ(rewards, 1);
}

// There is one reward slot. The second request overwrites both the id and the callback, so the
// first callback is dropped without being run.
TEST_F(AdsManagerTest, ASecondRewardedRequestReplacesTheFirst) {
    int first = 0, second = 0;
    AdsManager::ShowRewardVideo(AdsDefine::RewardUndo, [&] { ++first; });
    AdsManager::ShowRewardVideo(AdsDefine::RewardExtraBottle, [&] { ++second; });
    EXPECT_EQ(handler().RewardVideoId(), "level");
    // Two watched messages are queued on purpose. The first pays the pending reward and empties
    // the slot, and the second finds nothing to pay, so second ends at 1 and not 2. The message
    // text plays no part in choosing the reward.
    host->SendMessage("AdsVexmoraXiaoMiHandler", "OnRewardVideoWatched", "ignored");
    host->SendMessage("AdsVexmoraXiaoMiHandler", "OnRewardVideoWatched", "ignored");
    DeliverHostMessages();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(handler().RewardVideoId(), "");
}

TEST_F(AdsManagerTest, AWatchedMessageWithNothingPendingOnlyLogs) {
    host->SendMessage("AdsVexmoraXiaoMiHandler", "OnRewardVideoWatched");
    DeliverHostMessages();
    // The log line shows that the message did reach the handler, so the absence of a reward is not
    // just a lost message.
    EXPECT_EQ(LogLines(), std::vector<std::string>{"OnRewardVideoWatched"});
    EXPECT_TRUE(host->calls().empty());
    EXPECT_FALSE(handler().HasPendingReward());
}

// The callback makes a new request while its own reward is being paid. That request must survive
// the return from the callback: a handler that emptied the slot after the call would wipe it, and
// the second message would pay nothing.
TEST_F(AdsManagerTest, ARewardThatAsksForTheNextVideoKeepsThatRequestPending) {
    int rewards = 0;
    // The lambda captures itself by reference, so this local must stay alive until both deliveries
    // are done. It asks again only on the first payment, which ends the chain at two rewards.
    std::function<void()> reward = [&] {
        if (++rewards == 1)
            AdsManager::ShowRewardVideo(AdsDefine::Free_Coins_shop, reward);
    };
    AdsManager::ShowRewardVideo(AdsDefine::Free_Coins_shop, reward);
    host->SendMessage("AdsVexmoraXiaoMiHandler", "OnRewardVideoWatched");
    DeliverHostMessages();
    // Checked between the deliveries, because the second one uses up the nested request.
    EXPECT_TRUE(handler().HasPendingReward());
    EXPECT_EQ(handler().RewardVideoId(), "Free_Coins_shop");
    host->SendMessage("AdsVexmoraXiaoMiHandler", "OnRewardVideoWatched");
    DeliverHostMessages();
    EXPECT_EQ(rewards, 2);
}

// Checks exact log text and host calls for one operation at a time. Interstitial and full-screen
// requests share the same pair of host methods on this channel, while banners, rewarded videos and
// native adverts have their own.
TEST_F(AdsManagerTest, XiaoMiHandlerLogsEachOperationAndCallsTheCombinedHostMethods) {
    // The answers are set once and must outlast the host->Clear() in the loop, because the
    // readiness rows expect true. ShowNativeAd needs its answer too, or it would stop after
    // asking.
    host->SetAnswer("IsNativeOrInterstitialReady", true);
    host->SetAnswer("IsRewardVideoReady", true);
    host->SetAnswer("IsNativeAdReady", true);
    auto& h = handler();
    struct Case {
        std::function<void()> call;
        std::vector<std::string> logs, hostCalls;
    };
    // ShowNativeAd is the one row with two entries on each side: it logs itself, asks
    // IsNativeAdReady, and shows the advert only after a yes. The banner rows also fix the log
    // format, in which the placement follows ShowBanner with no space between, so an empty
    // placement leaves just the position.
    const Case cases[] = {
        {[&] { h.ShowBanner("Level_Start", BannerPos::Bottom); },
         {"AdsVexmoraXiaoMiHandler ShowBannerLevel_Start Bottom"},
         {"ShowBanner(Level_Start, Bottom)"}},
        {[&] { h.ShowBanner("", BannerPos::Top); },
         {"AdsVexmoraXiaoMiHandler ShowBanner Top"},
         {"ShowBanner(, Top)"}},
        {[&] { h.HideBanner(); }, {"AdsVexmoraXiaoMiHandler HideBanner"}, {"HideBanner()"}},
        {[&] { EXPECT_TRUE(h.IsInterstitialReady()); },
         {"AdsVexmoraXiaoMiHandler IsInterstitialReady"},
         {"IsNativeOrInterstitialReady()"}},
        {[&] { h.ShowInterstitial("Revive"); },
         {"AdsVexmoraXiaoMiHandler ShowInterstitial Revive"},
         {"ShowNativeOrInterstitial(Revive)"}},
        {[&] { EXPECT_TRUE(h.IsFullScreenVideoReady()); },
         {"AdsVexmoraXiaoMiHandler IsFullScreenVideoReady"},
         {"IsNativeOrInterstitialReady()"}},
        {[&] { h.ShowFullScreenVideo("In_Level"); },
         {"AdsVexmoraXiaoMiHandler ShowFullScreenVideo In_Level"},
         {"ShowNativeOrInterstitial(In_Level)"}},
        {[&] { EXPECT_TRUE(h.IsRewardVideoReady()); },
         {"AdsVexmoraXiaoMiHandler IsRewardVideoReady"},
         {"IsRewardVideoReady()"}},
        {[&] { h.ShowRewardVideo("undo", [] {}); },
         {"AdsVexmoraXiaoMiHandler ShowRewardVideo undo"},
         {"ShowRewardVideo(undo)"}},
        {[&] { EXPECT_TRUE(h.IsNativeAdReady()); },
         {"AdsVexmoraXiaoMiHandler IsNativeAdReady"},
         {"IsNativeAdReady()"}},
        {[&] { h.ShowNativeAd("level", 10, 20, 300, 200); },
         {"AdsVexmoraXiaoMiHandler ShowNativeAd", "AdsVexmoraXiaoMiHandler IsNativeAdReady"},
         {"IsNativeAdReady()", "ShowNativeAd(level, 10, 20, 300, 200)"}},
        {[&] { h.HideNativeAd(); }, {"AdsVexmoraXiaoMiHandler HideNativeAd"}, {"HideNativeAd()"}},
    };
    for (const auto& c : cases) {
        // Both records are emptied before the call, as the comparisons are of whole lists and a
        // leftover line would fail the next row.
        log.Clear();
        host->Clear();
        c.call();
        EXPECT_EQ(LogLines(), c.logs);
        EXPECT_EQ(host->CallLines(), c.hostCalls);
    }
    EXPECT_TRUE(h.CanDisplayRewardVideo());
}

// No answer is set here, so the host reports that no native advert is ready. The handler then
// stops at the question and does not send ShowNativeAd.
TEST_F(AdsManagerTest, NativeAdvertWaitsForTheHostToHaveOne) {
    handler().ShowNativeAd("level", 10, 20, 300, 200);
    EXPECT_EQ(host->CallLines(), std::vector<std::string>{"IsNativeAdReady()"});
}

TEST_F(AdsManagerTest, ImageAdvertOpeningsShareOneBlockingOverlayAboveThePages) {
    engine::Canvas& canvas = MainCanvas();
    // Two openings before a single delivery: the second must reuse the overlay made for the first,
    // so just one child of that name is counted below.
    host->SendMessage("AdsVexmoraXiaoMiHandler", "OnImageAdOpen");
    host->SendMessage("AdsVexmoraXiaoMiHandler", "OnImageAdOpen");
    DeliverHostMessages();
    auto* page = canvas.AddChild<engine::Image>("Main");  // a page opened later
    page->SetLayout(engine::RectLayout::Stretch());
    // The page was added after the overlay and stretches over the canvas, so it would lie on top.
    // The frame run here comes before the check that the overlay is the last child again.
    Step();

    int overlays = 0;
    for (const auto& child : canvas.children())
        overlays += child->name() == "NativeAdMaskCanvas";
    EXPECT_EQ(overlays, 1);
    auto* mask = handler().nativeAdMaskCanvas();
    ASSERT_NE(mask, nullptr);
    EXPECT_TRUE(mask->activeInHierarchy());
    EXPECT_EQ(canvas.child(canvas.childCount() - 1), mask) << "kept above pages opened since";
    // The hit is a child of the overlay and not the overlay itself, hence the comparison with its
    // parent.
    engine::Widget* hit = canvas.input().Raycast({540, 960});
    EXPECT_TRUE(hit && hit->parent() == mask) << "the overlay must take the taps";

    host->SendMessage("AdsVexmoraXiaoMiHandler", "OnImageAdClose");
    DeliverHostMessages();
    // Closing switches the overlay off and does not destroy it, as mask is still read here. The
    // same point then reaches the page underneath.
    EXPECT_FALSE(mask->activeSelf());
    EXPECT_EQ(canvas.input().Raycast({540, 960}), page);
}

// Unlike the other channel, this one has separate host methods for interstitials and full-screen
// videos, plus a float advert. The handler is used directly, so the facade's spacing plays no
// part.
TEST_F(AdsManagerTest, VivoHandlerCallsItsOwnHostMethodsAndMasksTheGameDuringInterstitials) {
    decant::AdsVivoHandler& vivo = decant::AdsVivoHandler::Instance();
    vivo.Init(decant::AppConfigs{});
    EXPECT_TRUE(log.Contains("AdsVivoHandler Init"));
    // Clears the host record only. The log is kept, so the two log checks after the call list can
    // still find their lines.
    host->Clear();
    vivo.IsInterstitialReady();
    vivo.ShowInterstitial("In_Level");
    vivo.IsFullScreenVideoReady();
    vivo.ShowFullScreenVideo("Level_Finished");
    vivo.IsFloatReady();
    vivo.ShowFloat("main");
    vivo.HideFloat();
    vivo.ShowBanner("Level_Start", BannerPos::Top);
    EXPECT_EQ(host->CallLines(),
              (std::vector<std::string>{
                  "IsInterstitialReady()", "ShowInterstitial(In_Level)", "IsFullScreenVideoReady()",
                  "ShowFullScreenVideo(Level_Finished)", "IsFloatReady()", "ShowFloat(main)",
                  "HideFloat()", "ShowBanner(Level_Start, Top)"}));
    EXPECT_TRUE(log.Contains("AdsVivoHandler ShowFloat main"));
    EXPECT_TRUE(log.Contains("AdsVivoHandler ShowBannerLevel_Start Top"));

    std::vector<std::string> mask;
    // The hooks note their calls in a local list. Of the four messages sent, the interstitial pair
    // runs them, giving one open and one close, while the video pair is only logged.
    decant::MaskPageHooks::Set([&] { mask.push_back("open"); }, [&] { mask.push_back("close"); });
    log.Clear();
    for (const char* message : {"OnInterstitialOpen", "OnInterstitialClosed", "OnInterVideoOpened",
                                "OnInterVideoClosed"}) {
        host->SendMessage("AdsVivoHandler", message);
    }
    DeliverHostMessages();
    EXPECT_EQ(mask, (std::vector<std::string>{"open", "close"}));
    EXPECT_EQ(LogLines(), (std::vector<std::string>{"OnInterstitialOpen", "OnInterstitialClosed",
                                                    "OnInterVideoOpened", "OnInterVideoClosed"}));

    // The hooks hold a reference to the local list, so they must not be run after this test ends.
    // The message sent next also shows that a reset leaves nothing to call: the list stays at two
    // entries.
    decant::MaskPageHooks::Reset();
    host->SendMessage("AdsVivoHandler", "OnInterstitialOpen");
    DeliverHostMessages();  // nothing set: nothing happens
    EXPECT_EQ(mask.size(), 2u);
}

TEST_F(AdsManagerTest, BeforeInitRequestsWarnAndReachNothing) {
    // Init has not been run on this second bridge, and facade calls made while it is alive go to
    // it and not to the fixture's. It gets the same fake host, so a request that slipped through
    // would show up in the record.
    decant::PlatformBridge fresh;
    fresh.hostActivity().Install(host);
    // Moves past the spacing gap, so the interstitial below is held back by the lack of a handler
    // and not by the clock.
    AdvanceTo(10);
    int rewards = 0;
    AdsManager::ShowRewardVideo(AdsDefine::RewardUndo, [&] { ++rewards; });
    Request(Kind::Interstitial);
    EXPECT_FALSE(AdsManager::IsRewardVideoReady());
    EXPECT_TRUE(host->calls().empty());
    EXPECT_EQ(AdsManager::interLastShowTime(), 0);
    EXPECT_TRUE(log.Contains("AdsManager ShowRewardVideo before Init"));
}

}  // namespace
