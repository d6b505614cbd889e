/*
 * Stores log lines through a listener registered for the object's lifetime, and answers queries by
 * scanning what was stored.
 */
#include "support/log_capture.h"

#include <algorithm>

namespace testsupport {

LogCapture::LogCapture() : m_engine(engine::EngineState::Get()) {
    m_handle = engine::Log::AddListener(
        [this](const std::string& message, const std::string&, engine::LogType type) {
            m_lines.push_back({message, type});
        });
}

LogCapture::~LogCapture() {
    // The handle belongs to the state held since construction, so the listener is removed there
    // even if another state is current by now.
    engine::EngineState::Scope scope(m_engine);
    engine::Log::RemoveListener(m_handle);
}

bool LogCapture::Contains(const std::string& fragment) const {
    return std::any_of(m_lines.begin(), m_lines.end(), [&](const Line& l) {
        return l.message.find(fragment) != std::string::npos;
    });
}

int LogCapture::Count(engine::LogType type) const {
    return int(std::count_if(m_lines.begin(), m_lines.end(),
                             [&](const Line& l) { return l.type == type; }));
}

}  // namespace testsupport
