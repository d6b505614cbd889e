#pragma once

#include <type_traits>
#include <vector>

#include "engine/node.h"
#include "engine/scene.h"
#include "platform/ads/ads_manager.h"
#include "platform/ads/ads_readiness.h"
#include "platform/analytics/analytics_manager.h"
#include "platform/app_manager.h"
#include "platform/host_activity.h"
#include "platform/host_messages.h"
#include "platform/mask_page_hooks.h"

namespace decant {

// Everything the platform layer keeps for one game: the facades' state (AppManager, AdsManager,
// AnalyticsManager), the channel handler objects, the host activity the handlers call, the queue
// of the host's messages and the Mask page's hooks. The game context owns one; a test or a second
// game makes its own. Making one is a clean platform layer and destroying it takes all of it away.
//
// The facades' static operations reach the current bridge, the one made or made current last, as
// an immediate-mode GUI reaches its one current context. There is no stand-in: asking with no
// bridge stops the process and says what to make.
class PlatformBridge {
public:
    // Becomes the current bridge.
    PlatformBridge();
    // Removes the handler objects it made; leaves no bridge current when it was.
    ~PlatformBridge();
    PlatformBridge(const PlatformBridge&) = delete;
    PlatformBridge& operator=(const PlatformBridge&) = delete;

    static PlatformBridge& Current();
    // Null when there is none: for the few callers that have nothing to do then.
    static PlatformBridge* CurrentOrNull();
    void MakeCurrent();

    AppManager::State& appManager() { return m_appManager; }
    AdsManager::State& adsManager() { return m_adsManager; }
    AnalyticsManager::State& analyticsManager() { return m_analyticsManager; }
    HostActivity& hostActivity() { return m_hostActivity; }
    HostMessages& hostMessages() { return m_hostMessages; }
    MaskPageSlots& maskPage() { return m_maskPage; }

    // The desktop test adverts' answer to "is an advert ready?"; Random unless the app fixes it.
    AdsReadiness adsReadiness() const { return m_adsReadiness; }
    void SetAdsReadiness(AdsReadiness readiness) { m_adsReadiness = readiness; }
    // Whether the desktop channel shows its test adverts (the development default, and whenever
    // --ads asks for them) or none at all (a player's copy: the browser page, the package; see
    // AdvertsOfThisCopy). Read by the channel's handler set at the platform start.
    bool testAdverts() const { return m_testAdverts; }
    void SetTestAdverts(bool on) { m_testAdverts = on; }

    // The channel handler of type T: made on first use under the persistent root (so it survives
    // a scene load, and both platform starts of a run share it), then the same object while it
    // lives. Handlers that call the host or receive its messages are made with this bridge.
    template <class T>
    T& Handler() {
        for (const engine::Node::Handle& made : m_handlers) {
            if (T* live = made.GetAs<T>())
                return *live;
        }
        T* handler = nullptr;
        if constexpr (std::is_constructible_v<T, PlatformBridge&>) {
            handler = engine::Scene::Persistent().AddChild<T>(*this);
        } else {
            handler = engine::Scene::Persistent().AddChild<T>();
        }
        m_handlers.push_back(handler->handle());
        return *handler;
    }

private:
    // Declared before the handlers' slots: a handler leaving unregisters from these.
    HostMessages m_hostMessages;
    HostActivity m_hostActivity;
    MaskPageSlots m_maskPage;
    AppManager::State m_appManager;
    AdsManager::State m_adsManager;
    AnalyticsManager::State m_analyticsManager;
    AdsReadiness m_adsReadiness = AdsReadiness::Random;
    bool m_testAdverts = true;
    std::vector<engine::Node::Handle> m_handlers;
};

}  // namespace decant
