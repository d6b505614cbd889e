#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/node.h"

namespace engine {

// A named pool of one template. Objects are made up front, handed out active by Get and parked
// inactive under the pool's owner by Release; the pool grows when it runs dry. Released objects
// lose their running tweens, so nothing of an earlier life animates them.
class Pool {
public:
    using Factory = std::function<std::unique_ptr<Node>()>;

    Pool(std::string name, Factory factory, int initialSize, Node& owner);

    const std::string& name() const { return m_name; }
    Node* Get();
    template <class T>
    T* GetAs() {
        return dynamic_cast<T*>(Get());
    }
    void Release(Node* node);
    int size() const { return int(m_all.size()); }
    int available() const { return int(m_free.size()); }

    // Named pools of the scene.
    static Pool& Create(const std::string& name, Factory factory, int initialSize, Node& owner);
    static Pool* Find(const std::string& name);
    static void DestroyAll();

private:
    Node* Make();

    std::string m_name;
    Factory m_factory;
    Node::Handle m_owner;
    std::vector<Node::Handle> m_all;
    std::vector<Node::Handle> m_free;
};

}  // namespace engine
