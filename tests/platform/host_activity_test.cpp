// The host bridge: message queue and delivery, the recording host.
#include <gtest/gtest.h>

#include <thread>

#include "platform/host_messages.h"
#include "platform/recording_host_activity.h"
#include "platform_fixture.h"

namespace {

using decant::HostMessages;

// Gives the tests the message queue of the fixture's bridge. Messages go in through Post or the
// recording host, and handlers run only when the queue is delivered.
class HostActivityTest : public platformtest::PlatformTest {
protected:
    HostMessages& messages() { return bridge.hostMessages(); }
};

TEST_F(HostActivityTest, MessagesWaitForDeliveryAndArriveInOrderFromAnyThread) {
    std::vector<std::string> received;
    messages().Register(
        "Receiver", {{"OnPing", [&](const std::string& payload) { received.push_back(payload); }}});
    // PostFromHostThread is static and finds the current bridge's queue by itself, so the thread
    // needs no captures.
    std::thread hostThread([] {
        for (int i = 0; i < 100; ++i)
            HostMessages::PostFromHostThread("Receiver", "OnPing", std::to_string(i));
    });
    // Joined before received is read, so the check sees the state after all 100 posts and does not
    // race with the thread.
    hostThread.join();
    EXPECT_TRUE(received.empty()) << "nothing may run on the host's thread or before the frame";

    DeliverHostMessages();
    // An ASSERT, because the loop below indexes 0 to 99.
    ASSERT_EQ(received.size(), 100u);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(received[i], std::to_string(i));
    DeliverHostMessages();
    EXPECT_EQ(received.size(), 100u) << "each message is delivered once";
}

TEST_F(HostActivityTest, AMessagePostedWhileDeliveringWaitsForTheNextFrame) {
    int pings = 0;
    messages().Register("Receiver", {{"OnPing", [&](const std::string&) {
                                          // Posts again only on the first ping. A delivery that
                                          // kept draining new messages would show 2 after the
                                          // first call instead of 1.
                                          if (++pings == 1)
                                              messages().Post("Receiver", "OnPing", "");
                                      }}});
    messages().Post("Receiver", "OnPing", "");
    DeliverHostMessages();
    EXPECT_EQ(pings, 1);
    DeliverHostMessages();
    EXPECT_EQ(pings, 2);
}

TEST_F(HostActivityTest, MessagesToUnknownObjectsOrMethodsAreDroppedWithoutEchoingThePayload) {
    int calls = 0;
    messages().Register("AdsVivoHandler",
                        {{"OnRewardVideoWatched", [&](const std::string&) { ++calls; }}});
    struct Case {
        std::string object, method, expectedFragment;
    };
    // Three ways to miss: an unregistered object, a registered object without that method, and a
    // name containing a newline. The newline is logged as "?", so a name cannot break the log line
    // in two.
    const Case cases[] = {
        {"GameController", "FinishLevel", "unknown object \"GameController\""},
        {"AdsVivoHandler", "Destroy", "Destroy to AdsVivoHandler is not handled"},
        {"Ads\nVivo", "OnRewardVideoWatched", "\"Ads?Vivo\""},
    };
    for (const auto& c : cases) {
        log.Clear();
        host->SendMessage(c.object, c.method, "token=hunter2");
        DeliverHostMessages();
        EXPECT_TRUE(log.Contains(c.expectedFragment)) << c.object << "." << c.method;
        EXPECT_FALSE(log.Contains("hunter2"));
        EXPECT_EQ(log.Count(engine::LogType::Warning), 1);
    }
    EXPECT_EQ(calls, 0);
}

// A flood from the host once held 1.7 GB and ran in one frame; a 256 MiB payload was accepted.
TEST_F(HostActivityTest, AFloodAndOversizedMessagesAreDroppedWithOneCountedWarning) {
    int pings = 0;
    messages().Register("Receiver", {{"OnPing", [&](const std::string&) { ++pings; }}});
    // With the limit of 1024 named in the warning below, this makes 1524 posts: 1024 are accepted
    // and 500 refused.
    const size_t flood = HostMessages::kMaxQueuedMessages + 500;
    size_t accepted = 0;
    for (size_t i = 0; i < flood; ++i)
        accepted += messages().Post("Receiver", "OnPing", "");
    EXPECT_EQ(accepted, HostMessages::kMaxQueuedMessages);
    EXPECT_EQ(messages().PendingCount(), HostMessages::kMaxQueuedMessages);
    // These two are refused while the queue is already full, yet the warning counts them apart
    // from the 500, so size is judged before the queue's limit.
    EXPECT_FALSE(messages().Post("Receiver", "OnPing",
                                 std::string(HostMessages::kMaxPayloadBytes + 1, 'x')));
    EXPECT_FALSE(messages().Post(std::string(HostMessages::kMaxNameBytes + 1, 'R'), "OnPing", ""));
    // Cleared after the refusals, so the one warning counted below is written during delivery.
    log.Clear();
    DeliverHostMessages();
    EXPECT_EQ(pings, int(HostMessages::kMaxQueuedMessages));
    EXPECT_EQ(log.Count(engine::LogType::Warning), 1);
    EXPECT_TRUE(log.Contains("Host messages dropped: 500 past the queue's 1024, 2 with a name"));
    log.Clear();
    // Exactly kMaxPayloadBytes is accepted, while one byte more was refused above: the bound is
    // inclusive.
    messages().Post("Receiver", "OnPing", std::string(HostMessages::kMaxPayloadBytes, 'x'));
    DeliverHostMessages();
    EXPECT_EQ(pings, int(HostMessages::kMaxQueuedMessages) + 1) << "a payload at the bound arrives";
    EXPECT_EQ(log.Count(engine::LogType::Warning), 0) << "the count starts afresh";
}

TEST_F(HostActivityTest, ADyingReceiverCannotUnregisterItsSuccessor) {
    int first = 0, second = 0;
    // Registering the name again replaces this entry. Its token no longer matches afterwards, so
    // the late Unregister must leave the second receiver in place.
    auto oldToken = messages().Register("Handler", {{"On", [&](const std::string&) { ++first; }}});
    messages().Register("Handler", {{"On", [&](const std::string&) { ++second; }}});
    messages().Unregister("Handler", oldToken);
    messages().Post("Handler", "On", "");
    DeliverHostMessages();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(HostActivityTest, RecordingHostKeepsArgumentsAndAnswersFromItsScript) {
    decant::RecordingHostActivity recording;
    recording.Call("ShowNativeAd", {std::string("level"), 1, 2, 300, 400});
    recording.Call("TASDKUserSetValue", {std::string("max_level"), 12.0f});
    recording.Call("TASDKTrack", {std::string("e"), decant::HostMap{{"b", "2"}, {"a", "1"}}});
    // The text form prints 12.0f as 12 and lists map entries in key order, although b was given
    // before a.
    EXPECT_EQ(recording.CallLines(),
              (std::vector<std::string>{"ShowNativeAd(level, 1, 2, 300, 400)",
                                        "TASDKUserSetValue(max_level, 12)",
                                        "TASDKTrack(e, {a: 1, b: 2})"}));
    // The printed line hides the argument's type; the recorded value must still be a float.
    EXPECT_EQ(std::get<float>(recording.calls()[1].args[1]), 12.0f);

    recording.SetAnswer("IsRewardVideoReady", true);
    // Queued answers come before the standing one and are used up: the first question gets false,
    // the second falls back to true.
    recording.QueueAnswers("IsRewardVideoReady", {false});
    EXPECT_FALSE(recording.CallBool("IsRewardVideoReady"));
    EXPECT_TRUE(recording.CallBool("IsRewardVideoReady"));
    EXPECT_FALSE(recording.CallBool("IsNativeAdReady")) << "unscripted questions answer false";
    // Questions asked through CallBool are recorded as calls too.
    EXPECT_EQ(recording.CallsTo("IsRewardVideoReady").size(), 2u);
}

TEST_F(HostActivityTest, WithoutAnInstalledHostCallsAreLoggedAndAnswerFalse) {
    // Installing null removes the host, but Acquire still returns an object that can be called; it
    // logs instead of sending.
    bridge.hostActivity().Install(nullptr);
    auto fallback = bridge.hostActivity().Acquire();
    fallback->Call("HideBanner");
    EXPECT_FALSE(fallback->CallBool("IsRewardVideoReady"));
    EXPECT_TRUE(log.Contains("HideBanner() not sent"));
    EXPECT_TRUE(log.Contains("IsRewardVideoReady() answers false"));
}

}  // namespace
