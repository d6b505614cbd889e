#pragma once

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/node.h"
#include "engine/scene.h"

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

// One instance per scene: a node of type T placed by the scene registers itself; when there is
// none, Instance() makes one named "<Type> (Singleton)" under the persistent root, so it survives
// scene loads. T derives from Singleton<T> (which is a Node).
template <class T>
class Singleton : public Node {
public:
    static T& Instance() {
        if (!s_instance) {
            auto node = std::make_unique<T>();
            node->SetName(TypeName<T>() + " (Singleton)");
            Scene::Persistent().AdoptChild(std::move(node));
        }
        return *static_cast<T*>(s_instance);
    }
    static bool HasInstance() { return s_instance != nullptr; }

protected:
    explicit Singleton(std::string name = TypeName<T>()) : Node(std::move(name)) {
        if (!s_instance)
            s_instance = this;
    }
    ~Singleton() override {
        if (s_instance == this)
            s_instance = nullptr;
    }

private:
    // The base, not T*: T is not yet constructed when the base registers, so no downcast here.
    static inline Singleton* s_instance = nullptr;
};

}  // namespace engine
