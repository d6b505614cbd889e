#include "platform/ads/rewarded_ads_handler.h"

#include "engine/log.h"
#include "platform/platform_bridge.h"

namespace decant {

RewardedAdsHandler::~RewardedAdsHandler() {
    if (m_hostToken)
        m_bridge.hostMessages().Unregister(m_registeredName, m_hostToken);
}

void RewardedAdsHandler::OnRewardVideoWatched() {
    engine::Log::Info("OnRewardVideoWatched");
    // Cleared before the reward runs: a reward that asks for the next video must keep that
    // request pending instead of having it wiped on return.
    RewardedVideoCallback callback = std::move(m_rewardedVideoCallback);
    m_rewardedVideoCallback = nullptr;
    m_rewardVideoId.clear();
    if (callback)
        callback();
}

void RewardedAdsHandler::StoreRewardRequest(const std::string& sceneId,
                                            RewardedVideoCallback callback) {
    m_rewardVideoId = sceneId;
    m_rewardedVideoCallback = std::move(callback);
}

void RewardedAdsHandler::ListenToHost(HostMessages::Methods extra) {
    extra["OnRewardVideoWatched"] = [this](const std::string&) { OnRewardVideoWatched(); };
    HostMessages& messages = m_bridge.hostMessages();
    if (m_hostToken)
        messages.Unregister(m_registeredName, m_hostToken);
    m_registeredName = name();
    m_hostToken = messages.Register(m_registeredName, std::move(extra));
}

}  // namespace decant
