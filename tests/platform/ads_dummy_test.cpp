// The desktop test adverts: readiness answers, log lines and the on-screen panels.
#include <gtest/gtest.h>

#include <set>

#include "engine/scene.h"
#include "engine/time.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input.h"
#include "platform/ads/ads_define.h"
#include "platform/ads/ads_dummy_controller.h"
#include "platform/ads/ads_dummy_handler.h"
#include "platform/ads/ads_manager.h"
#include "platform/ads/native_ad_mask_canvas.h"
#include "platform/app_configs.h"
#include "platform_fixture.h"

namespace {

using decant::AdsDummyController;
using decant::AdsDummyHandler;
using decant::AdsReadiness;
using decant::BannerPos;

// Widget paths run by name from a child of the canvas down to the button. ClickByPath tells two
// failures apart along them: a closed panel gives ok false, while a button that is there but
// disabled gives ok true with interactable false.
constexpr const char* kReward = "AdsDummyCanvas/RewardPanel/panel/btnReward";
constexpr const char* kRewardClose = "AdsDummyCanvas/RewardPanel/panel/btnClose";

// Puts the dummy handler behind AdsManager for each test. Requests go in through AdsManager or
// straight to the handler, the controller shows the panels on the main canvas, and taps go back in
// by widget path. Checks read the panels, the reward counters and the log.
class AdsDummyTest : public platformtest::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        canvas = &MainCanvas();
        decant::AdsManager::Init(AdsDummyHandler::Instance(), decant::AppConfigs{});
    }
    AdsDummyHandler& handler() { return AdsDummyHandler::Instance(); }
    // Dereferences the handler's pointer unchecked, so it needs a live controller. The tests that
    // drop the scene trees use widget paths or the handler instead.
    AdsDummyController& controller() { return *handler().adsDummyController(); }
    // The extra 0.1 s carries the clock past the countdown, so rounding in the frame steps can't
    // leave the reward button disabled.
    void WatchTheVideo() { StepSeconds(AdsDummyController::kRewardCountdown + 0.1); }

    // Taken once in SetUp. It belongs to the scene of that moment, so a test that resets the scene
    // trees must call MainCanvas() again and not use this pointer.
    engine::Canvas* canvas = nullptr;
};

TEST_F(AdsDummyTest, RewardButtonPaysOnceAndClosesThePanel) {
    int rewards = 0;
    decant::AdsManager::ShowRewardVideo(decant::AdsDefine::RewardSkipLevel, [&] { ++rewards; });
    EXPECT_TRUE(controller().rewardPanel().activeInHierarchy());

    // The path resolves, so ok is true, but the tap must neither pay nor close the panel while the
    // countdown runs.
    auto early = engine::ClickByPath(*canvas, kReward);
    ASSERT_TRUE(early.ok) << early.error;
    EXPECT_FALSE(early.interactable) << "the video has not run yet";
    EXPECT_EQ(rewards, 0);

    WatchTheVideo();
    auto click = engine::ClickByPath(*canvas, kReward);
    ASSERT_TRUE(click.ok) << click.error;
    EXPECT_TRUE(click.interactable);
    EXPECT_EQ(rewards, 1);
    EXPECT_TRUE(log.Contains("OnRewardVideoWatched"));
    EXPECT_FALSE(controller().rewardPanel().activeSelf());
    EXPECT_FALSE(engine::ClickByPath(*canvas, kReward).ok) << "a closed panel takes no click";
    // The click has already used up the pending request, so a second watched message finds nothing
    // to pay and the counter stays at 1.
    handler().OnRewardVideoWatched();
    EXPECT_EQ(rewards, 1);
}

TEST_F(AdsDummyTest, CloseButtonOnlyCloses) {
    int rewards = 0;
    decant::AdsManager::ShowRewardVideo(decant::AdsDefine::RewardUndo, [&] { ++rewards; });
    // The countdown is over here, so the reward could have been taken; closing instead must still
    // pay nothing.
    WatchTheVideo();
    ASSERT_TRUE(engine::ClickByPath(*canvas, kRewardClose).ok);
    EXPECT_EQ(rewards, 0);
    EXPECT_FALSE(controller().rewardPanel().activeSelf());
    // An early close leaves the request pending, like a skipped video on the phone.
    EXPECT_TRUE(handler().HasPendingReward());
    EXPECT_FALSE(log.Contains("OnRewardVideoWatched"));
}

// With a time scale of 0 game time stands still, so the seconds left can reach 0 only if the
// countdown reads unscaled time.
TEST_F(AdsDummyTest, TheCountdownRunsOnRealTime) {
    engine::Time::SetTimeScale(0);  // a paused game still lets the video run
    decant::AdsManager::ShowRewardVideo(decant::AdsDefine::RewardUndo, [] {});
    WatchTheVideo();
    EXPECT_EQ(controller().rewardSecondsLeft(), 0);
}

TEST_F(AdsDummyTest, ModalPanelsAreOpaqueOverAScrimThatFillsAWideWindow) {
    // This window is wider than tall, unlike the 1080x1920 canvas of the other tests. A scrim that
    // kept a portrait width would leave strips of the game uncovered at the sides.
    canvas->SetScreenSize({1280, 800});
    decant::AdsManager::ShowRewardVideo(decant::AdsDefine::RewardUndo, [] {});
    auto* scrim = canvas->FindAs<engine::Image>("AdsDummyCanvas/RewardPanel");
    auto* panel = canvas->FindAs<engine::Image>("AdsDummyCanvas/RewardPanel/panel");
    ASSERT_NE(scrim, nullptr);
    ASSERT_NE(panel, nullptr);
    EXPECT_FLOAT_EQ(panel->color().a, 1) << "nothing of the game shows through";
    const engine::Rect covered = *scrim->ScreenRect();
    EXPECT_NEAR(covered.x, 0, 0.5f);
    EXPECT_NEAR(covered.w, 1280, 0.5f);
}

TEST_F(AdsDummyTest, BannerCoversTheBannerStripAtTheBottomOrTop) {
    struct Case {
        BannerPos pos;
        float bottom;
    };
    // Bottom is the distance from the lower screen edge. A 160-pixel banner at the top has y 0, so
    // its lower side lies 1920 - (0 + 160) = 1760 above that edge.
    for (const Case& c : {Case{BannerPos::Bottom, 0}, Case{BannerPos::Top, 1920 - 160}}) {
        // Cleared on each pass, because the exact comparison below allows just the one line of
        // this pass's ShowBanner.
        log.Clear();
        decant::AdsManager::ShowBanner(decant::AdsDefine::Level_Start, c.pos);
        Step();
        engine::Widget& banner = controller().banner();
        ASSERT_TRUE(banner.activeInHierarchy());
        auto rect = banner.ScreenRect();  // screen pixels, top-left origin, 1:1 with the canvas
        ASSERT_TRUE(rect);
        EXPECT_NEAR(rect->w, 1080, 0.5f);
        EXPECT_NEAR(rect->h, engine::Canvas::kBannerHeight, 0.5f);
        EXPECT_NEAR(1920 - (rect->y + rect->h), c.bottom, 0.5f);
        EXPECT_EQ(LogLines(), std::vector<std::string>{std::string("ShowBanner Level_Start ") +
                                                       decant::BannerPosName(c.pos)});
    }
    decant::AdsManager::HideBanner();
    EXPECT_FALSE(controller().banner().activeSelf());
    EXPECT_TRUE(log.Contains("HideBanner"));
}

TEST_F(AdsDummyTest, PanelsStayAbovePagesOpenedLater) {
    // Interstitials are spaced from the start of the run. Without this wait AdsManager would drop
    // the request and the panel would never open.
    StepSeconds(6);
    decant::AdsManager::ShowInterstitial(decant::AdsDefine::In_Level);
    auto* page = canvas->AddChild<engine::Image>("Settle");
    page->SetLayout(engine::RectLayout::Stretch());
    Step();
    // The last child lies on top. The page was added after the advert, so the frame just run must
    // have moved the advert canvas behind it in the list.
    EXPECT_EQ(canvas->child(canvas->childCount() - 1)->name(), "AdsDummyCanvas");
    engine::Widget* hit = canvas->input().Raycast({540, 960});
    ASSERT_NE(hit, nullptr);
    EXPECT_NE(hit, page) << "the page under the test interstitial must not get the tap";
    ASSERT_TRUE(engine::ClickByPath(*canvas, "AdsDummyCanvas/InterstitialPanel/panel/btnClose").ok);
    EXPECT_FALSE(controller().interstitialPanel().activeSelf());
    // The advert canvas is still there, but with its panel closed it must let the tap through to
    // the page.
    EXPECT_EQ(canvas->input().Raycast({540, 960}), page);
}

// A page that counts its updates.
class CountingPage : public engine::Image {
public:
    CountingPage() : engine::Image("Shop") {}
    void Update() override { ++updates; }
    int updates = 0;
};

// The page is added last, so both overlays start below it and have to be moved. Moving children
// while the canvas walks them could make a page miss an update or get two, which the counter would
// show.
TEST_F(AdsDummyTest, OverlaysRiseAbovePagesAtTheFrameEndAndKeepTheirOrder) {
    handler().ShowBanner("", BannerPos::Bottom);
    decant::NativeAdMaskCanvas::Create()->Show();
    auto* page = canvas->AddChild<CountingPage>();
    // Three frames, since an order that is right after the first could still swap the two overlays
    // on the next.
    for (int frame = 1; frame <= 3; ++frame) {
        Step();
        EXPECT_EQ(page->updates, frame) << "raising must not skip or repeat a page's update";
        std::vector<std::string> order;
        for (const auto& child : canvas->children())
            order.push_back(child->name());
        EXPECT_EQ(order, (std::vector<std::string>{"Shop", "AdsDummyCanvas", "NativeAdMaskCanvas"}))
            << "frame " << frame;
    }
}

TEST_F(AdsDummyTest, NativePanelSitsAtTheRequestedRect) {
    // The arguments are x, y, width and height, with y counted from the bottom. The rect from
    // ScreenRect counts from the top: its y is 1920 - 200 - 400 = 1320, which the check turns back
    // into 200.
    handler().ShowNativeAd("level", 100, 200, 300, 400);
    Step();
    auto rect = controller().nativePanel().ScreenRect();
    ASSERT_TRUE(rect);
    EXPECT_NEAR(rect->x, 100, 0.5f);
    EXPECT_NEAR(1920 - (rect->y + rect->h), 200, 0.5f);
    EXPECT_NEAR(rect->w, 300, 0.5f);
    EXPECT_NEAR(rect->h, 400, 0.5f);
    handler().HideNativeAd();
    EXPECT_FALSE(controller().nativePanel().activeSelf());
    EXPECT_EQ(LogLines(), (std::vector<std::string>{"ShowNativeAd level", "HideNativeAd"}));
}

TEST_F(AdsDummyTest, ReadinessFollowsTheProcessSetting) {
    struct Query {
        const char* name;
        std::function<bool()> ask;
    };
    // Each query carries its method's name, which also serves as the expected start of its log
    // lines.
    const Query queries[] = {
        {"IsInterstitialReady", [&] { return handler().IsInterstitialReady(); }},
        {"IsFullScreenVideoReady", [&] { return handler().IsFullScreenVideoReady(); }},
        {"IsNativeAdReady", [&] { return handler().IsNativeAdReady(); }},
        {"IsRewardVideoReady", [&] { return handler().IsRewardVideoReady(); }},
    };
    for (const auto& q : queries) {
        // The setting is static and outlasts a query, so each round sets it again before asking.
        AdsDummyHandler::SetReadiness(AdsReadiness::Always);
        log.Clear();
        EXPECT_TRUE(q.ask()) << q.name;
        AdsDummyHandler::SetReadiness(AdsReadiness::Never);
        EXPECT_FALSE(q.ask()) << q.name;
        // The rewarded query is the exception: the other three write their name and the answer
        // each time they are asked.
        if (std::string(q.name) == "IsRewardVideoReady") {
            EXPECT_TRUE(log.lines().empty()) << "the rewarded query writes nothing";
        } else {
            EXPECT_EQ(LogLines(), (std::vector<std::string>{std::string(q.name) + " True",
                                                            std::string(q.name) + " False"}));
        }
        // An even chance gives about 200 yes answers in 400, with a standard deviation of 10. The
        // limits of 140 and 260 lie six deviations away, so chance alone practically never fails
        // this.
        AdsDummyHandler::SetReadiness(AdsReadiness::Random);
        int yes = 0;
        for (int i = 0; i < 400; ++i)
            yes += q.ask();
        EXPECT_GT(yes, 140) << q.name;
        EXPECT_LT(yes, 260) << q.name;
    }
}

TEST_F(AdsDummyTest, ASceneLoadTakesThePanelsAndTheNextAdvertBringsThemBack) {
    decant::AdsManager::ShowBanner(decant::AdsDefine::Level_Start);
    engine::Scene::ResetSceneTrees();
    Step();
    // The canvas from SetUp went with the old scene, so the rest of the test works on this new
    // one.
    engine::Canvas& gameCanvas = MainCanvas();
    // A new canvas alone does not bring the panels back; the next request has to build them.
    EXPECT_EQ(gameCanvas.Find("AdsDummyCanvas"), nullptr);
    int rewards = 0;
    decant::AdsManager::ShowRewardVideo(decant::AdsDefine::RewardChallenge, [&] { ++rewards; });
    WatchTheVideo();
    ASSERT_TRUE(engine::ClickByPath(gameCanvas, kReward).ok);
    EXPECT_EQ(rewards, 1);
}

TEST_F(AdsDummyTest, WithoutACanvasRequestsAreLoggedAndKeepTheirReward) {
    // MainCanvas() is not called after this reset, so the request below finds no canvas to show
    // its panel on.
    engine::Scene::ResetSceneTrees();
    Step();
    log.Clear();
    decant::AdsManager::ShowRewardVideo(decant::AdsDefine::RewardUndo, [] {});
    EXPECT_TRUE(log.Contains("ShowRewardVideo undo"));
    EXPECT_TRUE(log.Contains("No main canvas"));
    // The request is stored even though no panel can show, so a later watched message could still
    // pay it.
    EXPECT_TRUE(handler().HasPendingReward());
    EXPECT_TRUE(handler().IsFloatReady());
}

}  // namespace
