#pragma once

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/node.h"

namespace engine {

// The unqualified class name of T ("BottlesManager" for decant::BottlesManager).
template <class T>
std::string TypeName() {
    int status = 0;
    char* demangled = abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : typeid(T).name();
    std::free(demangled);
    if (auto colon = name.rfind("::"); colon != std::string::npos)
        name = name.substr(colon + 2);
    return name;
}

// The long-lived objects of one owner, at most one per type: a game keeps one, a test that builds
// only some parts keeps one. Singleton<T>::Instance() reads the current table, so two owners can
// live side by side and the one made current answers. The table owns nothing; its objects belong
// to their owner and leave the table when they are destroyed.
class InstanceTable {
public:
    InstanceTable() = default;
    // An object that outlives its table (a scene tree still holding it when an owner's
    // construction failed part-way) forgets the table instead of leaving it later.
    ~InstanceTable() {
        for (const Slot& slot : m_slots)
            *slot.registeredIn = nullptr;
        if (s_current == this)
            s_current = nullptr;
    }
    InstanceTable(const InstanceTable&) = delete;
    InstanceTable& operator=(const InstanceTable&) = delete;

    // The table new objects register in and Instance() reads; null when there is none.
    static InstanceTable* Current() { return s_current; }
    void MakeCurrent() { s_current = this; }
    // Leaves no table current when this one is.
    void Release() {
        if (s_current == this)
            s_current = nullptr;
    }

    Node* Find(std::type_index type) const {
        for (const Slot& slot : m_slots) {
            if (slot.type == type)
                return slot.node;
        }
        return nullptr;
    }
    // False when the type already has an object here: the first one stays. On success the table
    // writes itself to `registeredIn`, and null there when it goes first.
    bool Register(std::type_index type, Node* node, InstanceTable** registeredIn) {
        if (Find(type))
            return false;
        m_slots.push_back({type, node, registeredIn});
        *registeredIn = this;
        return true;
    }
    void Unregister(std::type_index type, const Node* node) {
        std::erase_if(m_slots,
                      [&](const Slot& slot) { return slot.type == type && slot.node == node; });
    }

private:
    struct Slot {
        std::type_index type;
        Node* node;
        InstanceTable** registeredIn;
    };
    std::vector<Slot> m_slots;
    // Like an immediate-mode GUI's one context pointer: the only process-wide slot, set by the
    // owner that is running.
    static inline InstanceTable* s_current = nullptr;
};

// One long-lived object of type T per owner. The object registers itself in the current table
// when it is built and leaves it when it is destroyed; Instance() only looks it up. Nothing is
// made on demand: asking when the owner has none is a programming error and stops the process
// with what to do. T derives from Singleton<T> (which is a Node).
template <class T>
class Singleton : public Node {
public:
    static T& Instance() {
        Node* node = Lookup();
        if (!node) {
            std::fprintf(stderr,
                         "%s::Instance(): there is none. Make a decant::GameContext first (or, in "
                         "a test of one part, place a %s under the test's scene while an "
                         "engine::InstanceTable is current).\n",
                         TypeName<T>().c_str(), TypeName<T>().c_str());
            std::abort();
        }
        return *static_cast<T*>(node);
    }
    static bool HasInstance() { return Lookup() != nullptr; }

protected:
    explicit Singleton(std::string name = TypeName<T>()) : Node(std::move(name)) {
        if (InstanceTable* table = InstanceTable::Current())
            table->Register(typeid(T), this, &m_table);
    }
    ~Singleton() override {
        if (m_table)
            m_table->Unregister(typeid(T), this);
    }

private:
    static Node* Lookup() {
        InstanceTable* table = InstanceTable::Current();
        return table ? table->Find(typeid(T)) : nullptr;
    }

    InstanceTable* m_table = nullptr;  // where this object answers Instance(); null for a spare
};

}  // namespace engine
