/*
 * Implements the analytics interface with empty bodies, so callers can report without asking which
 * build they run in. Init is the one override that does anything, and it only writes a log line.
 */
#pragma once

#include "engine/node.h"
#include "platform/analytics/analytics_handler.h"

namespace decant {

// Takes the analytics handler's place on desktop runs: reports go nowhere.
class AnalyticsDummyHandler : public engine::Node, public IAnalyticsHandler {
public:
    AnalyticsDummyHandler() : engine::Node("AnalyticsDummyHandler") {}

    // The current bridge's.
    static AnalyticsDummyHandler& Instance();

    void Init(const AppConfigs& appConfigs) override;
    void Register(const std::string&) override {}
    void Login(const std::string&) override {}
    void OnUserLv(int) override {}
    void OnUnlockLevel(const std::string&, const std::string&) override {}
    void OnLevelStart(const std::string&, const std::string&) override {}
    void OnLevelGiveUp(const std::string&, const std::string&) override {}
    void OnLevelFailed(const std::string&, const std::string&) override {}
    // AnalyticsManager logs level starts and finishes itself, so those lines still appear when
    // this handler is installed.
    void OnLevelFinish(const std::string&, const std::string&, float) override {}
    void OnAdShow(const std::string&, const std::string&, bool) override {}
    void OnAdClick(const std::string&, const std::string&) override {}
    void CustomEvent(const std::string&) override {}
    void CustomEventWithParams(const std::string&, const AnalyticsParams&) override {}
    void TrackingSetEvent(const std::string&) override {}
    void UMengSetEvent(const std::string&) override {}
    // Both overloads are overridden because declaring just one would hide the other from calls
    // made through this class.
    void UMengSetEvent(const std::string&, const std::string&, const std::string&) override {}
    void AdjustSetEvent(const std::string&) override {}
};

}  // namespace decant
