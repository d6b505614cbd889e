/*
 * Appends each host call to one list in call order and answers boolean calls from two tables, the
 * one-off queues before the standing answers. Clearing the recorded calls leaves both tables as
 * they were.
 */
#include "platform/recording_host_activity.h"

namespace decant {

void RecordingHostActivity::Call(std::string_view method, const HostArgs& args) {
    m_calls.push_back({std::string(method), args, false});
}

bool RecordingHostActivity::CallBool(std::string_view method, const HostArgs& args) {
    m_calls.push_back({std::string(method), args, true});
    // With {true, false} queued and a standing true, three calls answer true, false, true. A
    // drained queue stays in the map, hence the check for empty.
    if (auto queued = m_queued.find(method); queued != m_queued.end() && !queued->second.empty()) {
        bool answer = queued->second.front();
        queued->second.pop_front();
        return answer;
    }
    auto standing = m_answers.find(method);
    return standing != m_answers.end() && standing->second;
}

// Adds behind answers still waiting, so repeated calls extend the script instead of replacing it.
void RecordingHostActivity::QueueAnswers(const std::string& method, std::vector<bool> answers) {
    auto& queue = m_queued[method];
    queue.insert(queue.end(), answers.begin(), answers.end());
}

void RecordingHostActivity::SendMessage(std::string objectName, std::string method,
                                        std::string payload) {
    HostMessages::PostFromHostThread(std::move(objectName), std::move(method), std::move(payload));
}

std::vector<std::string> RecordingHostActivity::CallLines() const {
    std::vector<std::string> lines;
    for (const auto& call : m_calls)
        lines.push_back(DescribeHostCall(call.method, call.args));
    return lines;
}

// Returns copies, so the result stays valid after Clear or further calls.
std::vector<RecordingHostActivity::RecordedCall> RecordingHostActivity::CallsTo(
    std::string_view method) const {
    std::vector<RecordedCall> out;
    for (const auto& call : m_calls) {
        if (call.method == method)
            out.push_back(call);
    }
    return out;
}

}  // namespace decant
