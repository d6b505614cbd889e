/*
 * Carries messages from any posting thread to handlers that run on the main thread. Post adds to a
 * bounded queue under a mutex; DeliverPendingMessages empties that queue and calls the method
 * registered for each message's object and method name. The receiver table and the token counter
 * have no lock, so registering, unregistering and delivering must all stay on one thread. Refused
 * messages are only counted by Post, and the next delivery logs the counts.
 */
#include "platform/host_messages.h"

#include <mutex>
#include <utility>
#include <vector>

#include "engine/log.h"

namespace decant {

namespace {

struct Message {
    std::string objectName;
    std::string method;
    std::string payload;
};

// The token tells two registrations under the same name apart.
struct Receiver {
    HostMessages::Token token;
    HostMessages::Methods methods;
};

// Guards the queue and the drop counts, not the receivers.
std::mutex& QueueMutex() {
    static std::mutex mutex;
    return mutex;
}

std::vector<Message>& Queue() {
    static std::vector<Message> queue;
    return queue;
}

// Dropped since the last delivery, by reason; guarded by the queue mutex.
struct DropCounts {
    size_t queueFull = 0;
    size_t oversized = 0;
};

DropCounts& Dropped() {
    static DropCounts counts;
    return counts;
}

std::map<std::string, Receiver, std::less<>>& Receivers() {
    static std::map<std::string, Receiver, std::less<>> receivers;
    return receivers;
}

// Reset does not restart the count, so a token from before a Reset does not match a later
// registration.
HostMessages::Token g_nextToken = 1;

// Names come from outside the process: keep them printable and short before they reach the log.
std::string Printable(const std::string& text) {
    constexpr size_t kMax = 64;
    std::string out;
    for (char c : text.substr(0, kMax)) {
        out += (c >= 0x20 && c < 0x7f) ? c : '?';
    }
    if (text.size() > kMax)
        out += "...";
    return out;
}

}  // namespace

bool HostMessages::Post(std::string objectName, std::string method, std::string payload) {
    std::lock_guard lock(QueueMutex());
    // Tested before the queue's length, so a message that is too big counts as oversized even when
    // the queue is full, and each refusal is counted once. A size exactly at the limit passes.
    if (objectName.size() > kMaxNameBytes || method.size() > kMaxNameBytes ||
        payload.size() > kMaxPayloadBytes) {
        ++Dropped().oversized;
        return false;
    }
    if (Queue().size() >= kMaxQueuedMessages) {
        ++Dropped().queueFull;
        return false;
    }
    Queue().push_back({std::move(objectName), std::move(method), std::move(payload)});
    return true;
}

void HostMessages::CountOversized() {
    std::lock_guard lock(QueueMutex());
    ++Dropped().oversized;
}

size_t HostMessages::PendingCount() {
    std::lock_guard lock(QueueMutex());
    return Queue().size();
}

void HostMessages::DeliverPendingMessages() {
    std::vector<Message> batch;
    DropCounts dropped;
    {
        std::lock_guard lock(QueueMutex());
        // Only the swap happens under the lock. Handlers run after it is released, so they may
        // call Post, which would otherwise lock the same non-recursive mutex twice. What they post
        // lands in the emptied queue and waits for the next delivery.
        batch.swap(Queue());
        dropped = std::exchange(Dropped(), DropCounts{});
    }
    // Logged here, on the main thread, once per delivery however many were dropped.
    if (dropped.queueFull || dropped.oversized) {
        engine::Log::Warning("Host messages dropped: " + std::to_string(dropped.queueFull) +
                             " past the queue's " + std::to_string(kMaxQueuedMessages) + ", " +
                             std::to_string(dropped.oversized) + " with a name over " +
                             std::to_string(kMaxNameBytes) + " bytes or a payload over " +
                             std::to_string(kMaxPayloadBytes) + " bytes");
    }
    for (const auto& message : batch) {
        // Looked up per message: a handler may unregister an object while the batch runs.
        auto receiver = Receivers().find(message.objectName);
        if (receiver == Receivers().end()) {
            engine::Log::Warning("Host message to unknown object \"" +
                                 Printable(message.objectName) + "\" dropped");
            continue;
        }
        auto method = receiver->second.methods.find(message.method);
        if (method == receiver->second.methods.end()) {
            engine::Log::Warning("Host message " + Printable(message.method) + " to " +
                                 Printable(message.objectName) + " is not handled; dropped");
            continue;
        }
        // A copy: the handler may replace its own registration.
        Handler handler = method->second;
        handler(message.payload);
    }
}

HostMessages::Token HostMessages::Register(const std::string& objectName, Methods methods) {
    Token token = g_nextToken++;
    // Replaces an earlier receiver of that name with all its methods; the two sets are not merged.
    Receivers()[objectName] = Receiver{token, std::move(methods)};
    return token;
}

void HostMessages::Unregister(const std::string& objectName, Token token) {
    auto it = Receivers().find(objectName);
    // If one owner registers a name and gets token 1, and a second registers it and gets 2, the
    // first owner's late Unregister with 1 leaves the second registration in place.
    if (it != Receivers().end() && it->second.token == token)
        Receivers().erase(it);
}

bool HostMessages::IsRegistered(const std::string& objectName) {
    return Receivers().count(objectName) > 0;
}

void HostMessages::Reset() {
    {
        std::lock_guard lock(QueueMutex());
        Queue().clear();
        // Cleared together with the queue, so the next delivery does not warn about drops from
        // before the reset.
        Dropped() = {};
    }
    Receivers().clear();
}

}  // namespace decant
