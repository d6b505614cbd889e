#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "platform/host_activity.h"

namespace decant {

// A host that remembers every call with its arguments and answers boolean calls from a script.
// It stands in for the phone in tests and can play the host's side of the messages.
class RecordingHostActivity : public IHostActivity {
public:
    struct RecordedCall {
        std::string method;
        HostArgs args;
        bool returnsBool = false;
        bool operator==(const RecordedCall&) const = default;
    };

    void Call(std::string_view method, const HostArgs& args = {}) override;
    bool CallBool(std::string_view method, const HostArgs& args = {}) override;

    // The standing answer of a boolean method (false until set).
    void SetAnswer(const std::string& method, bool answer) { m_answers[method] = answer; }
    // One-off answers, used in order before the standing answer.
    void QueueAnswers(const std::string& method, std::vector<bool> answers);

    // Plays the host: a message to a named object, posted as the phone's host posts it (to the
    // current bridge's queue) and delivered at the next DeliverPendingMessages.
    void SendMessage(std::string objectName, std::string method, std::string payload = "");

    const std::vector<RecordedCall>& calls() const { return m_calls; }
    // "ShowBanner(Level_Start, Bottom)" per call, for readable expectations.
    std::vector<std::string> CallLines() const;
    std::vector<RecordedCall> CallsTo(std::string_view method) const;
    void Clear() { m_calls.clear(); }

private:
    std::vector<RecordedCall> m_calls;
    std::map<std::string, bool, std::less<>> m_answers;
    std::map<std::string, std::deque<bool>, std::less<>> m_queued;
};

}  // namespace decant
