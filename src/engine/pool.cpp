/*
 * Recycles nodes through handles: m_all records each node the factory made, m_free those waiting
 * to be handed out. The nodes themselves go into the owner's tree through Make. Get takes from
 * m_free or calls Make, and Release parks a node again after checking that it came from here.
 */
#include "engine/pool.h"

#include <algorithm>
#include <map>

#include "engine/engine_state.h"
#include "engine/log.h"
#include "engine/tween_manager.h"

namespace engine {

namespace {

std::map<std::string, std::unique_ptr<Pool>>& Pools() {
    return EngineState::Get().pools;
}

}  // namespace

Pool::Pool(std::string name, Factory factory, int initialSize, Node& owner)
    : m_name(std::move(name)), m_factory(std::move(factory)), m_owner(&owner) {
    for (int i = 0; i < initialSize; ++i) {
        if (Node* node = Make())
            m_free.push_back(node->handle());
    }
}

Node* Pool::Make() {
    Node* owner = m_owner.Get();
    if (!owner) {
        Log::Error("Pool " + m_name + ": its owner is gone");
        return nullptr;
    }
    auto made = m_factory();
    if (!made)
        return nullptr;
    made->SetActive(false);
    Node* node = owner->AdoptChild(std::move(made));
    m_all.push_back(node->handle());
    return node;
}

Node* Pool::Get() {
    // Objects destroyed behind the pool's back are forgotten.
    std::erase_if(m_free, [](const Node::Handle& h) { return !h.Alive(); });
    Node* node = nullptr;
    if (!m_free.empty()) {
        // The node released last goes out first; dead handles were erased above, so this one
        // resolves.
        node = m_free.back().Get();
        m_free.pop_back();
    } else {
        node = Make();
    }
    if (node)
        node->SetActive(true);
    return node;
}

void Pool::Release(Node* node) {
    if (!node)
        return;
    if (std::find(m_all.begin(), m_all.end(), node->handle()) == m_all.end()) {
        Log::Error("Pool " + m_name + ": released " + node->name() + ", which it does not own");
        return;
    }
    // A second Release of a parked node changes nothing; listed twice, it would be handed to two
    // callers at once.
    if (std::find(m_free.begin(), m_free.end(), node->handle()) != m_free.end())
        return;
    // Nothing of the object's earlier life may animate it (or its parts) in the next one.
    TweenManager::KillTree(node);
    node->SetActive(false);
    // A node reparented while in use goes back under the owner, if that still lives.
    if (Node* owner = m_owner.Get(); owner && node->parent() != owner)
        node->SetParent(owner);
    m_free.push_back(node->handle());
}

Pool& Pool::Create(const std::string& name, Factory factory, int initialSize, Node& owner) {
    auto pool = std::make_unique<Pool>(name, std::move(factory), initialSize, owner);
    Pool& ref = *pool;
    // A pool already under this name is destroyed here, which ends references and pointers to it.
    Pools()[name] = std::move(pool);
    return ref;
}

Pool* Pool::Find(const std::string& name) {
    auto it = Pools().find(name);
    return it == Pools().end() ? nullptr : it->second.get();
}

void Pool::DestroyAll() {
    Pools().clear();
}

}  // namespace engine
