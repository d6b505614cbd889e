#include "platform/platform_bridge.h"

#include <cstdio>
#include <cstdlib>

namespace decant {

namespace {
// The one process-wide slot of the platform layer: which bridge the static facades reach.
PlatformBridge* g_current = nullptr;
}  // namespace

PlatformBridge::PlatformBridge() {
    MakeCurrent();
}

PlatformBridge::~PlatformBridge() {
    for (auto it = m_handlers.rbegin(); it != m_handlers.rend(); ++it) {
        engine::Node* node = it->Get();
        if (node && node->parent())
            node->parent()->RemoveChild(node);  // the returned owner deletes it here
    }
    if (g_current == this)
        g_current = nullptr;
}

PlatformBridge& PlatformBridge::Current() {
    if (!g_current) {
        std::fprintf(stderr,
                     "decant::PlatformBridge::Current(): there is none. Make a decant::GameContext "
                     "first (it owns one), or, in a test of the platform layer alone, a "
                     "decant::PlatformBridge.\n");
        std::abort();
    }
    return *g_current;
}

PlatformBridge* PlatformBridge::CurrentOrNull() {
    return g_current;
}

void PlatformBridge::MakeCurrent() {
    g_current = this;
    m_hostMessages.RouteHostThreadHere();
}

}  // namespace decant
