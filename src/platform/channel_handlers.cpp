/*
 * Maps the store channel chosen at build time to its platform, advert and analytics handlers. A
 * set holds functions rather than handlers, so building one creates nothing: the objects come into
 * being when AppManager::Init passes a bridge to each entry. The xiaomi and vivo sets share their
 * platform and analytics types.
 */
#include "platform/channel_handlers.h"

#include "platform/ads/ads_dummy_handler.h"
#include "platform/ads/ads_none_handler.h"
#include "platform/ads/ads_vexmora_xiaomi_handler.h"
#include "platform/ads/ads_vivo_handler.h"
#include "platform/analytics/analytics_dummy_handler.h"
#include "platform/analytics/analytics_vexmora_handler.h"
#include "platform/pc_handler.h"
#include "platform/platform_bridge.h"
#include "platform/vexmora_xiaomi_handler.h"

namespace decant {

namespace {
// Each entry takes its handler from the bridge it is given.
template <class Platform, class Ads, class Analytics>
ChannelHandlers Set() {
    return {[](PlatformBridge& b) -> IPlatformHandler& { return b.Handler<Platform>(); },
            [](PlatformBridge& b) -> IAdsHandler& { return b.Handler<Ads>(); },
            [](PlatformBridge& b) -> IAnalyticsHandler& { return b.Handler<Analytics>(); }};
}
}  // namespace

ChannelHandlers ChannelHandlers::Pc() {
    ChannelHandlers set = Set<PCHandler, AdsDummyHandler, AnalyticsDummyHandler>();
    // Replaces the advert entry Set made. testAdverts() is read when the entry is called, not when
    // the set is built, so the bridge's choice must be settled before AppManager::Init asks for
    // the advert handler.
    set.ads = [](PlatformBridge& b) -> IAdsHandler& {
        if (b.testAdverts())
            return b.Handler<AdsDummyHandler>();
        return b.Handler<AdsNoneHandler>();
    };
    return set;
}

ChannelHandlers ChannelHandlers::Xiaomi() {
    return Set<VexmoraXiaoMiHandler, AdsVexmoraXiaoMiHandler, AnalyticsVexmoraHandler>();
}

// The vivo build speaks to the same host activity; only its adverts differ.
ChannelHandlers ChannelHandlers::Vivo() {
    return Set<VexmoraXiaoMiHandler, AdsVivoHandler, AnalyticsVexmoraHandler>();
}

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
