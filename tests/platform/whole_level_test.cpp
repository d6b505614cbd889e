// One whole level through the facades on the recording host: what the phone is asked, in order.
#include <gtest/gtest.h>

#include "platform/ads/ads_define.h"
#include "platform/ads/ads_manager.h"
#include "platform/analytics/analytics_manager.h"
#include "platform/app_manager.h"
#include "platform_fixture.h"

namespace {

using decant::AdsDefine;
using decant::AdsManager;
using decant::AnalyticsManager;

class WholeLevelTest : public platformtest::PlatformTest {};

// The script is answered by the host's prepared replies, and the final list checks order as well
// as content across the three facades.
TEST_F(WholeLevelTest, StartBannerInterstitialRewardedSkipAndFinish) {
    host->SetAnswer("IsNativeOrInterstitialReady", true);
    host->SetAnswer("IsRewardVideoReady", true);
    decant::AppManager::Init(decant::ChannelHandlers::Xiaomi());
    // Started twice on purpose: if the second start registered a receiver or handler in addition
    // to the first, the calls below or the reward would show up twice.
    decant::AppManager::Init(decant::ChannelHandlers::Xiaomi());
    EXPECT_TRUE(host->calls().empty()) << "starting asks the phone nothing";

    AnalyticsManager::OnLevelStart("5");
    AdsManager::ShowBanner(AdsDefine::Level_Start);
    StepSeconds(6);
    if (AdsManager::IsInterstitialReady())
        AdsManager::ShowInterstitial(AdsDefine::In_Level);

    int skips = 0;
    if (AdsManager::IsRewardVideoReady()) {
        // The reward callback reports the finished level itself, so the finish is sent when the
        // watched message is delivered and not when the video is requested.
        AdsManager::ShowRewardVideo(AdsDefine::RewardSkipLevel, [&] {
            ++skips;
            AnalyticsManager::OnLevelFinish("5", "", 1);
        });
    }
    Step();
    EXPECT_EQ(skips, 0) << "no reward before the host says the video was watched";
    // Addressed to the adverts handler by its object name. Sending queues the message; the
    // callback runs in the delivery that follows.
    host->SendMessage("AdsVexmoraXiaoMiHandler", "OnRewardVideoWatched", "{}");
    DeliverHostMessages();
    EXPECT_EQ(skips, 1);
    AdsManager::HideBanner();

    // The two finish calls stand after ShowRewardVideo and before HideBanner, which matches the
    // moment of delivery. The readiness questions are listed too, so an extra poll of the phone
    // would fail the test.
    EXPECT_EQ(host->CallLines(), (std::vector<std::string>{
                                     "TASDKTrack(level_start, {level_id: 5})",
                                     "ShowBanner(Level_Start, Bottom)",
                                     "IsNativeOrInterstitialReady()",
                                     "ShowNativeOrInterstitial(In_Level)",
                                     "IsRewardVideoReady()",
                                     "ShowRewardVideo(skipLevel)",
                                     "TASDKTrack(level_result, {level_id: 5})",
                                     "TASDKUserSetValue(max_level, 5)",
                                     "HideBanner()",
                                 }));
}

}  // namespace
