/*
 * Keeps type-erased handlers in lists by event name, inside the current engine state. Registration
 * goes through Add and a broadcast through Listeners, and both compare the caller's signature with
 * the one stored for the name. The templates in the header cast a holder back to its function type
 * on the strength of that comparison alone.
 */
#include "engine/messenger.h"

#include "engine/engine_state.h"
#include "engine/log.h"

namespace engine {

namespace {

using Entry = MessengerRegistry::Entry;

MessengerRegistry& Registry() {
    return *EngineState::Get().messenger;
}

std::unordered_map<std::string, MessengerRegistry::Listeners>& Events() {
    return Registry().events;
}

}  // namespace

Messenger::Handle Messenger::Add(const std::string& name, std::type_index signature,
                                 std::shared_ptr<void> holder) {
    auto& event = Events()[name];
    // The signature binds only while listeners remain; once the last is removed, the next one may
    // bring another.
    if (event.signature && *event.signature != signature && !event.entries.empty()) {
        Log::Error("Messenger: listener for \"" + name +
                   "\" has a different signature than the "
                   "listeners already registered; ignored");
        // Handles count up from 1, so 0 marks a refusal.
        return 0;
    }
    event.signature = signature;
    Handle handle = Registry().nextHandle++;
    event.entries.push_back({handle, std::move(holder)});
    return handle;
}

void Messenger::RemoveListener(const std::string& name, Handle handle) {
    auto it = Events().find(name);
    if (it == Events().end())
        return;
    std::erase_if(it->second.entries, [&](const Entry& e) { return e.handle == handle; });
}

std::vector<std::shared_ptr<void>> Messenger::Listeners(const std::string& name,
                                                        std::type_index signature) {
    std::vector<std::shared_ptr<void>> result;
    auto it = Events().find(name);
    // Entries are only added after the signature is set, so past this test the optional holds a
    // value.
    if (it == Events().end() || it->second.entries.empty())
        return result;
    if (*it->second.signature != signature) {
        Log::Error("Messenger: broadcast of \"" + name +
                   "\" with argument types that differ from its listeners; nothing called");
        return result;
    }
    // A copy, so a handler may add or remove listeners while the broadcast runs.
    for (auto& entry : it->second.entries)
        result.push_back(entry.holder);
    return result;
}

bool Messenger::HasListeners(const std::string& name) {
    auto it = Events().find(name);
    return it != Events().end() && !it->second.entries.empty();
}

void Messenger::Cleanup() {
    Events().clear();
}

}  // namespace engine
