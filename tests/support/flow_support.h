#pragma once

// Header-only: the support library links only the engine; this needs the flow.

#include <memory>
#include <string>

#include "engine/clock.h"
#include "engine/platform_services.h"
#include "flow/flow_hooks.h"

namespace testsupport {

// The process-wide state of the flow, back to a fresh start. The platform layer has none: a test
// that reaches it makes a decant::PlatformBridge (a GameContext owns one).
inline void ResetFlowAndPlatform() {
    decant::FlowHooks::Reset();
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
