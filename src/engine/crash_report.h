#pragma once

#include <array>
#include <atomic>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class LogRing;

// Writes a crash report beside the log when the process dies of a fatal signal (an assertion's
// abort among them) or std::terminate, and names the previous run's report at start-up.
//
// What a report holds depends on how the process died. From std::terminate the heap still works,
// so the report gets everything: the version, the game's note (its level), the exception, the
// last log lines and a replay of the inputs so far beside it. From a signal only what was
// prepared before can be written, with write(2) from fixed buffers: the version, the note and
// the log lines; no replay, since formatting one would allocate in a broken heap.
//
// Owned by whoever runs the game; the engine state points at it while it is armed.
class CrashReporter {
public:
    static constexpr const char* kReportFile = "crash-report.txt";
    static constexpr const char* kReplayFile = "crash-report.replay";
    // The previous run's report and replay are moved to these at the next start.
    static constexpr const char* kSeenReportFile = "crash-report.last.txt";
    static constexpr const char* kSeenReplayFile = "crash-report.last.replay";

    // Arms the handlers for reports into `folder`; `version` as --version prints it. A report
    // left there by the previous run is moved aside and named on stderr first.
    CrashReporter(const std::filesystem::path& folder, std::string_view version);
    // Puts the previous signal dispositions and terminate handler back.
    ~CrashReporter();
    CrashReporter(const CrashReporter&) = delete;
    CrashReporter& operator=(const CrashReporter&) = delete;

    // What the game is doing, for the report ("level: 12 (normal)"); kept in a fixed buffer so a
    // signal-time report has it too. Nothing happens while no reporter is armed.
    static void SetNote(std::string_view note);
    // Makes the replay written beside a terminate-time report; an empty function for none.
    static void SetReplaySource(std::function<std::string()> source);

    // The line the next start prints: the previous report moved to `seen`.
    static std::string PreviousReportLine(const std::filesystem::path& seen);

private:
    friend struct CrashHandlers;
    void WriteAtSignal(int signal) const;
    void WriteAtTerminate() const;

    static constexpr size_t kPathBytes = 4096;
    static constexpr size_t kNoteBytes = 256;
    std::filesystem::path m_folder;
    const LogRing* m_ring;  // the engine state's, which outlives the reporter
    std::array<char, kPathBytes> m_reportPath{};
    std::array<char, kNoteBytes> m_version{};
    std::array<char, kNoteBytes> m_note{};
    std::function<std::string()> m_replaySource;
    // Once a report is written: the abort that follows a terminate-time one must not replace it.
    mutable std::atomic<bool> m_written{false};
};

}  // namespace engine
