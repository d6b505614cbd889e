#include "platform/host_messages.h"

#include <mutex>
#include <vector>

#include "engine/log.h"

namespace decant {

namespace {

struct Message {
    std::string objectName;
    std::string method;
    std::string payload;
};

struct Receiver {
    HostMessages::Token token;
    HostMessages::Methods methods;
};

std::mutex& QueueMutex() {
    static std::mutex mutex;
    return mutex;
}

std::vector<Message>& Queue() {
    static std::vector<Message> queue;
    return queue;
}

std::map<std::string, Receiver, std::less<>>& Receivers() {
    static std::map<std::string, Receiver, std::less<>> receivers;
    return receivers;
}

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

void HostMessages::Post(std::string objectName, std::string method, std::string payload) {
    std::lock_guard lock(QueueMutex());
    Queue().push_back({std::move(objectName), std::move(method), std::move(payload)});
}

void HostMessages::DeliverPendingMessages() {
    std::vector<Message> batch;
    {
        std::lock_guard lock(QueueMutex());
        batch.swap(Queue());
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
    Receivers()[objectName] = Receiver{token, std::move(methods)};
    return token;
}

void HostMessages::Unregister(const std::string& objectName, Token token) {
    auto it = Receivers().find(objectName);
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
    }
    Receivers().clear();
}

}  // namespace decant
