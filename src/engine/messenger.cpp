/*
 * Stores listeners by event name with their argument types erased, and checks the types at run
 * time through a type_index kept beside them. Add and Listeners both compare that signature, which
 * is what makes the cast back to a concrete std::function in Broadcast valid. The table and the
 * handle counter are process-wide and unlocked, so calls must not overlap across threads.
 */
#include "engine/messenger.h"

#include <optional>

#include "engine/log.h"

namespace engine {

namespace {

struct Entry {
    Messenger::Handle handle;
    std::shared_ptr<void> holder;
};

struct Event {
    // Empty until the first Add; once entries exist it describes the type behind each holder.
    std::optional<std::type_index> signature;
    std::vector<Entry> entries;
};

std::unordered_map<std::string, Event>& Events() {
    static std::unordered_map<std::string, Event> events;
    return events;
}

// Starts at 1 because Add returns 0 for a refused listener.
Messenger::Handle g_nextHandle = 1;

}  // namespace

Messenger::Handle Messenger::Add(const std::string& name, std::type_index signature,
                                 std::shared_ptr<void> holder) {
    auto& event = Events()[name];
    // A name whose listeners have all been removed may take a new signature, since no stored
    // handler of the old type is left.
    if (event.signature && *event.signature != signature && !event.entries.empty()) {
        Log::Error("Messenger: listener for \"" + name +
                   "\" has a different signature than the "
                   "listeners already registered; ignored");
        return 0;
    }
    event.signature = signature;
    Handle handle = g_nextHandle++;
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
    if (it == Events().end() || it->second.entries.empty())
        return result;
    // The dereference relies on entries being non-empty, as Add sets the signature before it
    // stores an entry.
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

// The handle counter is not reset, so a handle kept from before cannot remove a listener added
// later.
void Messenger::Cleanup() {
    Events().clear();
}

}  // namespace engine
