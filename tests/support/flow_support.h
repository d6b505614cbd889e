#pragma once

// Header-only: the support library links only the engine; this needs the flow and the platform.

#include <memory>
#include <string>

#include "engine/clock.h"
#include "engine/platform_services.h"
#include "flow/flow_hooks.h"
#include "platform/ads/ads_dummy_handler.h"
#include "platform/ads/ads_manager.h"
#include "platform/analytics/analytics_manager.h"
#include "platform/app_manager.h"
#include "platform/host_messages.h"
#include "platform/mask_page_hooks.h"

namespace testsupport {

// The process-wide state of the flow and the platform layer, back to a fresh start.
inline void ResetFlowAndPlatform() {
    decant::AppManager::Reset();
    decant::AdsManager::Reset();
    decant::AnalyticsManager::Reset();
    decant::HostMessages::Reset();
    decant::MaskPageHooks::Reset();
    decant::AdsDummyHandler::SetReadiness(decant::AdsReadiness::Random);
    engine::PlatformServices::Reset();
    engine::Clock::SetOverride({});
}

// Null system services answering `language`; returns them to read what was asked.
inline engine::NullPlatformServices& InstallNullServices(const std::string& language = "en") {
    auto owned = std::make_unique<engine::NullPlatformServices>();
    auto& services = *owned;
    services.language = language;
    engine::PlatformServices::Install(std::move(owned));
    return services;
}

// A fixed wall clock (UTC).
inline void SetClock(engine::Clock::TimePoint now) {
    engine::Clock::SetOverride([now] { return now; });
}

}  // namespace testsupport
