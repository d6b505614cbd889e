#pragma once

#include <string>

#include "engine/node.h"
#include "platform/ads/ads_handler.h"
#include "platform/host_messages.h"

namespace decant {

class PlatformBridge;

// What every advert handler shares: its object (named after the class, the address of the host's
// messages), the one pending reward slot and the watched message that pays it. The bridge that
// makes a handler outlives it.
class RewardedAdsHandler : public engine::Node, public IAdsHandler {
public:
    ~RewardedAdsHandler() override;

    const std::string& RewardVideoId() const override { return m_rewardVideoId; }
    void SetRewardVideoId(std::string sceneId) override { m_rewardVideoId = std::move(sceneId); }
    bool HasPendingReward() const { return static_cast<bool>(m_rewardedVideoCallback); }

    // The host (or a test panel) reports the video watched: pays the pending reward once.
    void OnRewardVideoWatched();

protected:
    RewardedAdsHandler(std::string name, PlatformBridge& bridge)
        : engine::Node(std::move(name)), m_bridge(bridge) {}

    PlatformBridge& bridge() const { return m_bridge; }

    // A new request replaces the one still pending: only the latest video pays.
    void StoreRewardRequest(const std::string& sceneId, RewardedVideoCallback callback);
    // Makes the object reachable by the host's messages: "OnRewardVideoWatched" plus `extra`.
    void ListenToHost(HostMessages::Methods extra = {});

private:
    PlatformBridge& m_bridge;
    std::string m_rewardVideoId;
    RewardedVideoCallback m_rewardedVideoCallback;
    std::string m_registeredName;
    HostMessages::Token m_hostToken = 0;
};

}  // namespace decant
