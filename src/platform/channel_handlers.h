#pragma once

#include <functional>
#include <string>

namespace decant {

class IPlatformHandler;
class IAdsHandler;
class IAnalyticsHandler;
class PlatformBridge;

// The handler set of one store channel. Each entry finds or creates its handler in the bridge, so
// the two platform starts of a run share the same objects.
struct ChannelHandlers {
    std::function<IPlatformHandler&(PlatformBridge&)> platform;
    std::function<IAdsHandler&(PlatformBridge&)> ads;
    std::function<IAnalyticsHandler&(PlatformBridge&)> analytics;

    // Desktop and browser: fixed answers, no analytics, and the test advert panels or, when the
    // bridge says so (PlatformBridge::testAdverts), no adverts at all.
    static ChannelHandlers Pc();
    // The Android channels, through the host activity.
    static ChannelHandlers Xiaomi();
    static ChannelHandlers Vivo();
    // The set this build was made for (the DECANT_CHANNEL build option).
    static ChannelHandlers ForBuild();
};

}  // namespace decant
