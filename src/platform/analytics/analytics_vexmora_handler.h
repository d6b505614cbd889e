#pragma once

#include <memory>

#include "engine/node.h"
#include "platform/analytics/analytics_handler.h"
#include "platform/analytics/umeng_client.h"
#include "platform/app_configs.h"
#include "platform/host_activity.h"

namespace decant {

class PlatformBridge;

// The analytics handler of the channel builds: level reports become events of the event-tracking
// service that the host activity carries (its TASDK calls).
class AnalyticsVexmoraHandler : public engine::Node, public IAnalyticsHandler {
public:
    explicit AnalyticsVexmoraHandler(PlatformBridge& bridge);

    // The current bridge's.
    static AnalyticsVexmoraHandler& Instance();

    // The record given to the last Init.
    decant::AppConfigs appConfigs;
    HostHandle mainActivity;
    // The outside client Login starts; none unless the channel build installs one.
    void SetUmengClient(std::shared_ptr<IUmengClient> client) { m_umeng = std::move(client); }

    void Init(const AppConfigs& configs) override;
    void Register(const std::string& accountId) override;
    void Login(const std::string& accountId) override;
    void OnUserLv(int lv) override;
    void OnUnlockLevel(const std::string&, const std::string&) override {}
    void OnLevelStart(const std::string& levelId, const std::string& scene) override;
    void OnLevelGiveUp(const std::string&, const std::string&) override {}
    void OnLevelFailed(const std::string&, const std::string&) override {}
    void OnLevelFinish(const std::string& levelId, const std::string& scene,
                       float levelUseTime) override;
    void OnAdShow(const std::string&, const std::string&, bool) override {}
    void OnAdClick(const std::string&, const std::string&) override {}
    void CustomEvent(const std::string& eventId) override;
    void CustomEventWithParams(const std::string&, const AnalyticsParams&) override {}
    void TrackingSetEvent(const std::string&) override {}
    void UMengSetEvent(const std::string&) override {}
    void UMengSetEvent(const std::string& eventId, const std::string& key,
                       const std::string& value) override;
    void AdjustSetEvent(const std::string&) override {}

    // The event-tracking calls. Each drops, silently, a call with an empty key or an empty map.
    void TASDKTrack(const std::string& key, const AnalyticsParams& properties);
    void TASDKUserSet(const std::string& key, float value);
    void TASDKUserSet(const AnalyticsParams& properties);
    void TASDKUserSetOnce(const AnalyticsParams& properties);
    void TASDKUserAdd(const std::string& key, float value);
    void TASDKUserAdd(const AnalyticsParams& properties);

    // One scratch map, cleared and refilled for every event.
    const AnalyticsParams& propertiesCache() const { return m_propertiesCache; }

private:
    AnalyticsParams m_propertiesCache;
    std::shared_ptr<IUmengClient> m_umeng;
};

}  // namespace decant
