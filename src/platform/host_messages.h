#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace decant {

class HostInbox;

// Messages from the host activity to named game objects ("AdsVivoHandler" . "OnInterstitialOpen",
// one string payload). The host posts them from its own thread; they are queued and delivered on
// the main thread between frames, when the app loop calls DeliverPendingMessages. Each platform
// bridge has one.
//
// Only registered objects and the methods they list are reachable: the host is outside our
// process's control, so a message naming anything else is dropped with a warning.
class HostMessages {
public:
    using Handler = std::function<void(const std::string& payload)>;
    using Methods = std::map<std::string, Handler, std::less<>>;

    // The host is outside our control: a flood of messages or a huge payload must not exhaust
    // memory or stall a frame. Past these bounds a message is dropped and counted; the count is
    // reported in one warning at the next delivery.
    static constexpr size_t kMaxQueuedMessages = 1024;
    static constexpr size_t kMaxNameBytes = 256;           // object and method names
    static constexpr size_t kMaxPayloadBytes = 64 * 1024;  // the game ignores payloads today

    HostMessages();
    ~HostMessages();
    HostMessages(const HostMessages&) = delete;
    HostMessages& operator=(const HostMessages&) = delete;

    // Any thread. Never blocks for longer than a queue push. False when the message was dropped.
    bool Post(std::string objectName, std::string method, std::string payload);
    // Counts a message refused before it was copied (the JNI side measures strings first).
    void CountOversized();
    // Messages waiting for the next delivery.
    size_t PendingCount() const;

    // Main thread, once per frame: delivers what was posted before the call. Messages posted while
    // delivering wait for the next frame.
    void DeliverPendingMessages();

    // Main thread. An object registers the methods the host may call on it; registering a name
    // again replaces the earlier receiver. The token unregisters exactly this registration, so a
    // dying object cannot remove its successor of the same name, nor, tokens being unique in the
    // process, a receiver of another bridge.
    using Token = int;
    Token Register(const std::string& objectName, Methods methods);
    void Unregister(const std::string& objectName, Token token);
    bool IsRegistered(const std::string& objectName) const;

    // The host's own thread cannot know which bridge runs, nor when one goes: it posts through
    // PostFromHostThread, which reaches the queue of the bridge made current last while that
    // bridge lives and drops the message (false) after.
    static bool PostFromHostThread(std::string objectName, std::string method, std::string payload);
    static void CountOversizedFromHostThread();
    void RouteHostThreadHere();
    void StopHostThreadRoute();

private:
    struct Receiver {
        Token token;
        Methods methods;
    };

    // Shared with the host thread's route, which may still hold it while this object goes.
    std::shared_ptr<HostInbox> m_inbox;
    std::map<std::string, Receiver, std::less<>> m_receivers;
};

}  // namespace decant
