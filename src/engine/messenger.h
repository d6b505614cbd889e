#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

// An event's name together with its argument types. The game declares each of its events once as
// a constant of this type, so a listener and a broadcaster cannot disagree on the name or the
// signature.
template <class... Args>
struct Event {
    const char* name;
};

// String-keyed events with a fixed argument signature per name. Handlers run synchronously in
// registration order. Mismatched signatures are logged and ignored rather than crashing, since a
// wrong broadcast is a programming slip that should not take the game down.
class Messenger {
public:
    using Handle = int;

    template <class... Args>
    static Handle AddListener(const std::string& name,
                              std::type_identity_t<std::function<void(Args...)>> handler) {
        auto holder =
            std::make_shared<std::function<void(std::decay_t<Args>...)>>(std::move(handler));
        return Add(name, typeid(Signature<std::decay_t<Args>...>), holder);
    }

    template <class... Args>
    static Handle AddListener(const Event<Args...>& event,
                              std::type_identity_t<std::function<void(Args...)>> handler) {
        return AddListener<Args...>(event.name, std::move(handler));
    }

    static void RemoveListener(const std::string& name, Handle handle);
    template <class... Args>
    static void RemoveListener(const Event<Args...>& event, Handle handle) {
        RemoveListener(std::string(event.name), handle);
    }

    // Arguments are matched by their decayed types: pass std::string, not a string literal.
    template <class... Args>
    static void Broadcast(const std::string& name, Args... args) {
        auto listeners = Listeners(name, typeid(Signature<std::decay_t<Args>...>));
        for (auto& holder : listeners) {
            (*static_cast<std::function<void(std::decay_t<Args>...)>*>(holder.get()))(args...);
        }
    }

    template <class... Args>
    static void Broadcast(const Event<Args...>& event, std::type_identity_t<Args>... args) {
        Broadcast<Args...>(std::string(event.name), args...);
    }

    static bool HasListeners(const std::string& name);
    // Forgets every listener (a new game scene in tests).
    static void Cleanup();

private:
    template <class... Args>
    struct Signature {};

    static Handle Add(const std::string& name, std::type_index signature,
                      std::shared_ptr<void> holder);
    // The handlers to call, or none (with an error logged) when the signature differs.
    static std::vector<std::shared_ptr<void>> Listeners(const std::string& name,
                                                        std::type_index signature);
};

// The listeners by event name: owned by the engine state.
struct MessengerRegistry {
    struct Entry {
        Messenger::Handle handle;
        std::shared_ptr<void> holder;
    };
    struct Listeners {
        std::optional<std::type_index> signature;
        std::vector<Entry> entries;
    };
    std::unordered_map<std::string, Listeners> events;
    Messenger::Handle nextHandle = 1;
};

}  // namespace engine
