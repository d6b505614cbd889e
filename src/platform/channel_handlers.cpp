/*
 * Builds the handler set of each store channel and picks one at compile time. The entries are
 * functions and not references, so no handler exists until AppManager::Init calls them, and each
 * call asks Instance() again.
 */
#include "platform/channel_handlers.h"

#include "platform/ads/ads_dummy_handler.h"
#include "platform/ads/ads_vexmora_xiaomi_handler.h"
#include "platform/ads/ads_vivo_handler.h"
#include "platform/analytics/analytics_dummy_handler.h"
#include "platform/analytics/analytics_vexmora_handler.h"
#include "platform/pc_handler.h"
#include "platform/vexmora_xiaomi_handler.h"

namespace decant {

ChannelHandlers ChannelHandlers::Pc() {
    // The written return type matters: a lambda without it would deduce a value, not a reference
    // to the shared object.
    return {[]() -> IPlatformHandler& { return PCHandler::Instance(); },
            []() -> IAdsHandler& { return AdsDummyHandler::Instance(); },
            []() -> IAnalyticsHandler& { return AnalyticsDummyHandler::Instance(); }};
}

ChannelHandlers ChannelHandlers::Xiaomi() {
    return {[]() -> IPlatformHandler& { return VexmoraXiaoMiHandler::Instance(); },
            []() -> IAdsHandler& { return AdsVexmoraXiaoMiHandler::Instance(); },
            []() -> IAnalyticsHandler& { return AnalyticsVexmoraHandler::Instance(); }};
}

// The vivo build speaks to the same host activity; only its adverts differ.
ChannelHandlers ChannelHandlers::Vivo() {
    return {[]() -> IPlatformHandler& { return VexmoraXiaoMiHandler::Instance(); },
            []() -> IAdsHandler& { return AdsVivoHandler::Instance(); },
            []() -> IAnalyticsHandler& { return AnalyticsVexmoraHandler::Instance(); }};
}

// The first channel macro found defined decides; with none of them the build stops instead of
// falling back to the desktop set.
ChannelHandlers ChannelHandlers::ForBuild() {
#if defined(DECANT_CHANNEL_xiaomi)
    return Xiaomi();
#elif defined(DECANT_CHANNEL_vivo)
    return Vivo();
#elif defined(DECANT_CHANNEL_pc)
    return Pc();
#else
#error "DECANT_CHANNEL must be pc, xiaomi or vivo"
#endif
}

}  // namespace decant
