#pragma once

#include "engine/node.h"

namespace decant {

// A facade's reference to its channel handler. Handlers are nodes, and a scene reset (tests, a
// teardown) may destroy one while the facade still holds it: the node's handle notices.
template <class Interface>
class CheckedHandler {
public:
    void Set(Interface& handler) {
        m_handler = &handler;
        auto* node = dynamic_cast<engine::Node*>(&handler);
        m_node = node ? node->handle() : engine::Node::Handle();
        m_isNode = node != nullptr;
    }
    Interface* Get() {
        if (m_handler && m_isNode && !m_node.Alive())
            m_handler = nullptr;
        return m_handler;
    }

private:
    Interface* m_handler = nullptr;
    engine::Node::Handle m_node;
    bool m_isNode = false;
};

}  // namespace decant
