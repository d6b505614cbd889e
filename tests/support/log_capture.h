#pragma once

#include <string>
#include <vector>

#include "engine/engine_state.h"
#include "engine/log.h"

namespace testsupport {

// Collects every log line of the current engine state written while it lives.
class LogCapture {
public:
    struct Line {
        std::string message;
        engine::LogType type;
    };

    LogCapture();
    ~LogCapture();
    // A copy would share the handle and remove the same listener twice.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& lines() const { return m_lines; }
    bool Contains(const std::string& fragment) const;
    int Count(engine::LogType type) const;
    // Listening goes on, so later counts cover only new lines.
    void Clear() { m_lines.clear(); }

private:
    engine::EngineState& m_engine;
    int m_handle;
    std::vector<Line> m_lines;
};

}  // namespace testsupport
