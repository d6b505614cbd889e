/*
 * Collects log lines for the debug console and answers its questions about them. LogHandler stamps
 * and counts each line, notes its non-ASCII code points and trims the list to its limit, moving
 * the selection along. The accessors take the same mutex and return copies, so an index or count
 * is a snapshot that a line from another thread can outdate.
 */
#include "debug/console_log.h"

#include <chrono>
#include <ctime>

#include "debug/utf8_codepoints.h"
#include "engine/clock.h"

namespace decant {

namespace {

std::string LocalTimeNow() {
    const std::time_t now = std::chrono::system_clock::to_time_t(engine::Clock::UtcNow());
    std::tm local{};
    // localtime_r fills a caller's buffer, whereas localtime shares one between threads, and lines
    // can be stamped on several at once.
    localtime_r(&now, &local);
    char text[16];
    std::strftime(text, sizeof text, "%H:%M:%S", &local);
    return text;
}

}  // namespace

ConsoleLog::ConsoleLog(int maxLogCount, TimeSource timeSource)
    : m_maxLogCount(maxLogCount > 0 ? maxLogCount : 1),
      m_time(timeSource ? std::move(timeSource) : TimeSource(LocalTimeNow)) {}

// TypeColor and Shown compare against these exact strings, so a changed name must change there
// too.
const char* ConsoleLog::TypeName(engine::LogType type) {
    switch (type) {
        case engine::LogType::Log:
            return "Info";
        case engine::LogType::Warning:
            return "Warning";
        case engine::LogType::Assert:
            return "Fatal";
        case engine::LogType::Error:
        case engine::LogType::Exception:
            return "Error";
    }
    return "Info";
}

engine::Color ConsoleLog::TypeColor(const std::string& type) {
    if (type == "Warning")
        return debug_colors::kYellow;
    if (type == "Error" || type == "Fatal")
        return debug_colors::kRed;
    return debug_colors::kWhite;
}

void ConsoleLog::LogHandler(const std::string& condition, const std::string& stackTrace,
                            engine::LogType type) {
    // The time source runs before the lock is taken, so a slow one doesn't hold up other threads.
    // Two lines arriving together may thus be stored out of stamp order.
    LogData line{m_time(), TypeName(type), condition, stackTrace};
    std::lock_guard lock(m_mutex);
    switch (type) {
        case engine::LogType::Log:
            ++m_infoLogCount;
            break;
        case engine::LogType::Warning:
            ++m_warningLogCount;
            break;
        case engine::LogType::Assert:
            ++m_fatalLogCount;
            break;
        case engine::LogType::Error:
        case engine::LogType::Exception:
            ++m_errorLogCount;
            break;
    }
    m_scratch.clear();
    // The code points are gathered before the line is moved into the list, as the move leaves its
    // strings unspecified. m_scratch is a member only to reuse its memory, and the lock guards it.
    AppendNonAsciiCodepoints(line.message, m_scratch);
    AppendNonAsciiCodepoints(line.stackTrace, m_scratch);
    m_newCodepoints.insert(m_scratch.begin(), m_scratch.end());
    m_lines.push_back(std::move(line));
    while (int(m_lines.size()) > m_maxLogCount) {
        m_lines.pop_front();
        // The selection follows its line; a dropped line leaves nothing selected.
        if (m_currentLogIndex >= 0)
            --m_currentLogIndex;
    }
    // An error outranks a warning: later warnings leave the colour red until Clear zeroes the
    // counters.
    if (m_errorLogCount > 0)
        m_fpsColor = debug_colors::kRed;
    else if (m_warningLogCount > 0)
        m_fpsColor = debug_colors::kYellow;
}

void ConsoleLog::Clear() {
    // m_newCodepoints is kept, so code points from cleared lines are still handed to the next
    // taker.
    std::lock_guard lock(m_mutex);
    m_lines.clear();
    m_infoLogCount = m_warningLogCount = m_errorLogCount = m_fatalLogCount = 0;
    m_currentLogIndex = -1;
    m_fpsColor = debug_colors::kWhite;
}

int ConsoleLog::count() const {
    std::lock_guard lock(m_mutex);
    return int(m_lines.size());
}
int ConsoleLog::infoLogCount() const {
    std::lock_guard lock(m_mutex);
    return m_infoLogCount;
}
int ConsoleLog::warningLogCount() const {
    std::lock_guard lock(m_mutex);
    return m_warningLogCount;
}
int ConsoleLog::errorLogCount() const {
    std::lock_guard lock(m_mutex);
    return m_errorLogCount;
}
int ConsoleLog::fatalLogCount() const {
    std::lock_guard lock(m_mutex);
    return m_fatalLogCount;
}
engine::Color ConsoleLog::fpsColor() const {
    std::lock_guard lock(m_mutex);
    return m_fpsColor;
}

bool ConsoleLog::Shown(const std::string& type) const {
    if (type == "Info")
        return showInfoLog;
    if (type == "Warning")
        return showWarningLog;
    if (type == "Error")
        return showErrorLog;
    if (type == "Fatal")
        return showFatalLog;
    // A type with no filter of its own is shown.
    return true;
}

void ConsoleLog::ForEach(const std::function<void(int index, const LogData&)>& visit) const {
    // The mutex is held throughout and is not recursive, so `visit` must not call this object's
    // locking methods, such as At or count, either.
    std::lock_guard lock(m_mutex);
    for (size_t i = 0; i < m_lines.size(); ++i)
        visit(int(i), m_lines[i]);
}

LogData ConsoleLog::At(int index) const {
    std::lock_guard lock(m_mutex);
    if (index < 0 || index >= int(m_lines.size()))
        return {};
    return m_lines[size_t(index)];
}

int ConsoleLog::currentLogIndex() const {
    std::lock_guard lock(m_mutex);
    return m_currentLogIndex;
}

void ConsoleLog::SetCurrentLogIndex(int index) {
    std::lock_guard lock(m_mutex);
    // With 3 lines held, 2 is accepted, while 3 or -5 clears the selection.
    m_currentLogIndex = index >= 0 && index < int(m_lines.size()) ? index : -1;
}

std::vector<unsigned> ConsoleLog::TakeNewCodepoints() {
    std::lock_guard lock(m_mutex);
    // The set yields them in ascending order. A code point taken once is reported again if a later
    // line contains it.
    std::vector<unsigned> taken(m_newCodepoints.begin(), m_newCodepoints.end());
    m_newCodepoints.clear();
    return taken;
}

}  // namespace decant
