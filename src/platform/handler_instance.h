#pragma once

#include <string>

#include "engine/node.h"
#include "engine/scene.h"

namespace decant {

// The find-or-create rule of every channel handler: the stored instance while it lives, else the
// object of that name under the persistent root, else a new one there. Handlers live on the
// persistent root so both Init calls of a start (loading scene, game scene) share one object, and
// for the advert handlers the object's name is where the host's messages go.
template <class T>
T& FindOrCreateHandler(engine::Node::Handle& stored, const std::string& name) {
    if (auto* live = stored.GetAs<T>())
        return *live;
    engine::Node& root = engine::Scene::Persistent();
    T* handler = nullptr;
    for (const auto& child : root.children()) {
        if (child->name() == name) {
            if ((handler = dynamic_cast<T*>(child.get())))
                break;
        }
    }
    if (!handler) {
        handler = root.AddChild<T>();
        handler->SetName(name);
    }
    stored = handler->handle();
    return *handler;
}

}  // namespace decant
