#include "platform/host_messages.h"

#include <atomic>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/log.h"

namespace decant {

// The part of the queue the host's thread touches.
class HostInbox {
public:
    struct Message {
        std::string objectName;
        std::string method;
        std::string payload;
    };
    // Dropped since the last delivery, by reason.
    struct DropCounts {
        size_t queueFull = 0;
        size_t oversized = 0;
    };

    bool Post(std::string objectName, std::string method, std::string payload) {
        std::lock_guard lock(m_mutex);
        if (objectName.size() > HostMessages::kMaxNameBytes ||
            method.size() > HostMessages::kMaxNameBytes ||
            payload.size() > HostMessages::kMaxPayloadBytes) {
            ++m_dropped.oversized;
            return false;
        }
        if (m_queue.size() >= HostMessages::kMaxQueuedMessages) {
            ++m_dropped.queueFull;
            return false;
        }
        m_queue.push_back({std::move(objectName), std::move(method), std::move(payload)});
        return true;
    }
    void CountOversized() {
        std::lock_guard lock(m_mutex);
        ++m_dropped.oversized;
    }
    size_t PendingCount() const {
        std::lock_guard lock(m_mutex);
        return m_queue.size();
    }
    std::vector<Message> TakeAll(DropCounts& dropped) {
        std::vector<Message> batch;
        std::lock_guard lock(m_mutex);
        batch.swap(m_queue);
        dropped = std::exchange(m_dropped, DropCounts{});
        return batch;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<Message> m_queue;
    DropCounts m_dropped;
};

namespace {

// Unique in the process, so a token never matches a receiver of another bridge.
std::atomic<HostMessages::Token> g_nextToken{1};

// Where the host's thread posts: the inbox of the bridge made current last, held weakly so a
// message arriving while that bridge goes is dropped instead of written into freed memory.
struct HostThreadRoute {
    std::mutex mutex;
    std::weak_ptr<HostInbox> inbox;
};
HostThreadRoute& Route() {
    static HostThreadRoute route;
    return route;
}
std::shared_ptr<HostInbox> RoutedInbox() {
    std::lock_guard lock(Route().mutex);
    return Route().inbox.lock();
}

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

HostMessages::HostMessages() : m_inbox(std::make_shared<HostInbox>()) {}

HostMessages::~HostMessages() {
    StopHostThreadRoute();
}

bool HostMessages::Post(std::string objectName, std::string method, std::string payload) {
    return m_inbox->Post(std::move(objectName), std::move(method), std::move(payload));
}

void HostMessages::CountOversized() {
    m_inbox->CountOversized();
}

size_t HostMessages::PendingCount() const {
    return m_inbox->PendingCount();
}

void HostMessages::DeliverPendingMessages() {
    HostInbox::DropCounts dropped;
    std::vector<HostInbox::Message> batch = m_inbox->TakeAll(dropped);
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
        auto receiver = m_receivers.find(message.objectName);
        if (receiver == m_receivers.end()) {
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
    m_receivers[objectName] = Receiver{token, std::move(methods)};
    return token;
}

void HostMessages::Unregister(const std::string& objectName, Token token) {
    auto it = m_receivers.find(objectName);
    if (it != m_receivers.end() && it->second.token == token)
        m_receivers.erase(it);
}

bool HostMessages::IsRegistered(const std::string& objectName) const {
    return m_receivers.count(objectName) > 0;
}

bool HostMessages::PostFromHostThread(std::string objectName, std::string method,
                                      std::string payload) {
    auto inbox = RoutedInbox();
    return inbox && inbox->Post(std::move(objectName), std::move(method), std::move(payload));
}

void HostMessages::CountOversizedFromHostThread() {
    if (auto inbox = RoutedInbox())
        inbox->CountOversized();
}

void HostMessages::RouteHostThreadHere() {
    std::lock_guard lock(Route().mutex);
    Route().inbox = m_inbox;
}

void HostMessages::StopHostThreadRoute() {
    std::lock_guard lock(Route().mutex);
    if (Route().inbox.lock() == m_inbox)
        Route().inbox.reset();
}

}  // namespace decant
