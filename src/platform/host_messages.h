#pragma once

#include <functional>
#include <map>
#include <string>

namespace decant {

// Messages from the host activity to named game objects ("AdsVivoHandler" . "OnInterstitialOpen",
// one string payload). The host posts them from its own thread; they are queued and delivered on
// the main thread between frames, when the app loop calls DeliverPendingMessages.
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

    // Any thread. Never blocks for longer than a queue push. False when the message was dropped.
    static bool Post(std::string objectName, std::string method, std::string payload);
    // Counts a message refused before it was copied (the JNI side measures strings first).
    static void CountOversized();
    // Messages waiting for the next delivery.
    static size_t PendingCount();

    // Main thread, once per frame: delivers what was posted before the call. Messages posted while
    // delivering wait for the next frame.
    static void DeliverPendingMessages();

    // Main thread. An object registers the methods the host may call on it; registering a name
    // again replaces the earlier receiver. The token unregisters exactly this registration, so a
    // dying object cannot remove its successor of the same name.
    using Token = int;
    static Token Register(const std::string& objectName, Methods methods);
    static void Unregister(const std::string& objectName, Token token);
    static bool IsRegistered(const std::string& objectName);

    // Drops every queued message and receiver (tests' clean state).
    static void Reset();
};

}  // namespace decant
