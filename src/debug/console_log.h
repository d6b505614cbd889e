#pragma once

#include <deque>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "debug/debug_types.h"
#include "engine/color.h"
#include "engine/log.h"

namespace decant {

// The debugger's captured log: the last `maxLogCount` lines, a count per type since the last
// clear, the type filters of the list and the colour of the frame-rate button. Lines may arrive
// from any thread (the engine's log is); everything here is guarded by one mutex.
class ConsoleLog {
public:
    // The local time of a line, "HH:mm:ss"; replaceable so tests get fixed stamps.
    using TimeSource = std::function<std::string()>;

    explicit ConsoleLog(int maxLogCount = 50, TimeSource timeSource = {});

    // The engine log's listener.
    void LogHandler(const std::string& condition, const std::string& stackTrace,
                    engine::LogType type);
    // Empties the list, zeroes the counters, selects nothing, frame-rate colour white.
    void Clear();

    // "Info", "Warning", "Error" or "Fatal" for a log kind.
    static const char* TypeName(engine::LogType type);
    // A type's colour in the list: Info white, Warning yellow, Error and Fatal red.
    static engine::Color TypeColor(const std::string& type);

    int maxLogCount() const { return m_maxLogCount; }
    int count() const;
    int infoLogCount() const;
    int warningLogCount() const;
    int errorLogCount() const;
    int fatalLogCount() const;
    engine::Color fpsColor() const;

    bool showInfoLog = true, showWarningLog = true, showErrorLog = true, showFatalLog = true;
    bool Shown(const std::string& type) const;

    // The lines, oldest first, under the lock; `visit` must not log.
    void ForEach(const std::function<void(int index, const LogData&)>& visit) const;
    // The line at `index`; empty when there is none.
    LogData At(int index) const;

    // The selected line, -1 for none (an index into the held lines).
    int currentLogIndex() const;
    void SetCurrentLogIndex(int index);

    // Distinct non-ASCII code points that arrived since the last call (the overlay's font must
    // add them).
    std::vector<unsigned> TakeNewCodepoints();

private:
    mutable std::mutex m_mutex;
    int m_maxLogCount;
    TimeSource m_time;
    std::deque<LogData> m_lines;
    int m_currentLogIndex = -1;
    int m_infoLogCount = 0, m_warningLogCount = 0, m_errorLogCount = 0, m_fatalLogCount = 0;
    engine::Color m_fpsColor = debug_colors::kWhite;
    std::set<unsigned> m_newCodepoints;  // distinct, so it stays small while nobody takes them
    std::vector<unsigned> m_scratch;
};

}  // namespace decant
