/*
 * Tests a static message hub that connects listeners to broadcasts by event name. The first
 * listener fixes the argument types of a name. Later listeners and broadcasts are compared with
 * them after decay, and a mismatch logs an error instead of calling anything. Handles returned on
 * registration are used to remove listeners, even during a broadcast.
 */
#include "engine/messenger.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/engine_fixture.h"
#include "support/error_log_guard.h"

namespace {

using engine::Messenger;

class MessengerTest : public testsupport::EngineTest {};

TEST_F(MessengerTest, HandlersRunInRegistrationOrder) {
    std::vector<std::string> calls;
    Messenger::AddListener<int>("OnCoinUpdate",
                                [&](int v) { calls.push_back("a" + std::to_string(v)); });
    Messenger::AddListener<int>("OnCoinUpdate",
                                [&](int v) { calls.push_back("b" + std::to_string(v)); });
    Messenger::Broadcast("OnCoinUpdate", 42);
    EXPECT_EQ(calls, (std::vector<std::string>{"a42", "b42"}));
}

TEST_F(MessengerTest, BroadcastWithoutListenersDoesNothing) {
    Messenger::Broadcast("OnNothing", 1, 2.0);
    Messenger::Broadcast("OnNothingEither");
    // An event without listeners is normal, so it must not leave even a warning.
    EXPECT_EQ(log.lines().size(), 0u);
}

TEST_F(MessengerTest, MismatchedArgumentTypesLogAnErrorAndCallNothing) {
    testsupport::ExpectErrorLog("with argument types that differ");
    int calls = 0;
    Messenger::AddListener<double>("OnCashUpdate", [&](double) { ++calls; });
    Messenger::Broadcast("OnCashUpdate", 5);  // an int, not a double
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(log.Count(engine::LogType::Error), 1);
    // The refused broadcast leaves the listener registered, and a matching one still reaches it.
    Messenger::Broadcast("OnCashUpdate", 5.0);
    EXPECT_EQ(calls, 1);
}

TEST_F(MessengerTest, ListenerWithAnotherSignatureIsRefused) {
    testsupport::ExpectErrorLog("has a different signature");
    int calls = 0;
    Messenger::AddListener<int>("OnLevelUpdate", [&](int) { ++calls; });
    // Adding 100 makes a wrong call stand out from the single expected one.
    Messenger::AddListener<bool>("OnLevelUpdate", [&](bool) { calls += 100; });
    Messenger::Broadcast("OnLevelUpdate", 3);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(log.Count(engine::LogType::Error), 1);
}

TEST_F(MessengerTest, RemovedListenerIsNotCalledAndHandlersMayRemoveThemselves) {
    int first = 0, second = 0;
    // Declared first because the lambda captures it by reference; it receives its value before the
    // first broadcast.
    Messenger::Handle h1 = 0;
    h1 = Messenger::AddListener("OnExtraUndoButton", [&] {
        ++first;
        Messenger::RemoveListener("OnExtraUndoButton", h1);
    });
    Messenger::AddListener("OnExtraUndoButton", [&] { ++second; });
    // The first handler leaves during this round, and the second must still get its turn.
    Messenger::Broadcast("OnExtraUndoButton");
    Messenger::Broadcast("OnExtraUndoButton");
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
}

TEST_F(MessengerTest, StringArgumentsMatchByDecayedType) {
    std::string got;
    Messenger::AddListener<const std::string&>("OnName", [&](const std::string& s) { got = s; });
    Messenger::Broadcast("OnName", std::string("bottle"));
    EXPECT_EQ(got, "bottle");
}

}  // namespace
