#pragma once

// Header-only: the null system services and a fixed wall clock for the flow's tests.

#include <memory>
#include <string>

#include "engine/clock.h"
#include "engine/platform_services.h"

namespace testsupport {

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
