/*
 * Turns a fatal signal or std::terminate into one report file. The constructor moves an earlier
 * report aside, fills fixed buffers with the path, version and note, and only then installs its
 * handlers; these reach the reporter through a static atomic pointer. The terminate path writes
 * with streams and strings and then aborts, which enters the signal path too, so both share a
 * written flag and the first to set it wins. The destructor undoes the installation.
 */
#include "engine/crash_report.h"

#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <fstream>
#include <iostream>

#include "engine/engine_state.h"
#include "engine/log_ring.h"
#include "engine/log_sinks.h"

namespace engine {

namespace {

constexpr int kFatalSignals[] = {SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS};

const char* SignalName(int signal) {
    switch (signal) {
        case SIGSEGV:
            return "SIGSEGV (invalid memory access)";
        case SIGABRT:
            return "SIGABRT (abort, a failed assertion among them)";
        case SIGFPE:
            return "SIGFPE (arithmetic fault)";
        case SIGILL:
            return "SIGILL (illegal instruction)";
        case SIGBUS:
            return "SIGBUS (bus error)";
    }
    return "a fatal signal";
}

// One write may take only part of the bytes, so the rest is retried from where it stopped; an
// error or a zero result abandons what is left.
void WriteAll(int fd, const char* bytes, size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, bytes, size);
        if (n <= 0)
            return;
        bytes += n;
        size -= size_t(n);
    }
}

void WriteText(int fd, const char* text) {
    WriteAll(fd, text, std::strlen(text));
}

// Cuts the text to leave room for the terminator: a 300-byte note in a 256-byte buffer keeps its
// first 255 bytes. The capacity must be at least 1, or the subtraction wraps.
void CopyInto(char* out, size_t capacity, std::string_view text) {
    const size_t n = std::min(text.size(), capacity - 1);
    std::memcpy(out, text.data(), n);
    out[n] = '\0';
}

// The fixed buffer a signal-time report copies the log lines into: no allocation at the crash.
char g_signalLogBuffer[LogRing::kMaxTextBytes];

}  // namespace

// The one process-wide slot: a signal handler and a terminate handler are handed no object, so
// the armed reporter and what it replaced are kept here, for the handlers alone.
struct CrashHandlers {
    static inline std::atomic<CrashReporter*> armed{nullptr};
    static inline struct sigaction previous[std::size(kFatalSignals)];
    static inline std::terminate_handler previousTerminate = nullptr;

    // The signal is blocked while its own handler runs, so the one raised here is delivered when
    // the handler returns.
    static void OnSignal(int signal) {
        if (const CrashReporter* reporter = armed.load())
            reporter->WriteAtSignal(signal);
        // SA_RESETHAND put the default back: raised again, the signal ends the process as it
        // would have (a core dump, the parent seeing the signal).
        ::raise(signal);
    }

    [[noreturn]] static void OnTerminate() {
        if (const CrashReporter* reporter = armed.load())
            reporter->WriteAtTerminate();
        // Raises SIGABRT, whose handler finds the written flag set and adds no second report.
        std::abort();
    }
};

CrashReporter::CrashReporter(const std::filesystem::path& folder, std::string_view version)
    : m_folder(folder), m_ring(&EngineState::Get().log->ring) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(folder / kReportFile, ec)) {
        std::filesystem::rename(folder / kReportFile, folder / kSeenReportFile, ec);
        if (!ec) {
            // Removed first so that, if this crash left no replay, one from an older crash is not
            // taken for its own.
            std::filesystem::remove(folder / kSeenReplayFile, ec);
            std::filesystem::rename(folder / kReplayFile, folder / kSeenReplayFile, ec);
            std::cerr << PreviousReportLine(folder / kSeenReportFile) << '\n';
        }
    }
    // Kept as plain characters because the signal path cannot build a path string, which may
    // allocate.
    CopyInto(m_reportPath.data(), m_reportPath.size(), (folder / kReportFile).string());
    CopyInto(m_version.data(), m_version.size(), version);
    CopyInto(m_note.data(), m_note.size(), "none yet");

    EngineState::Get().crashReporter = this;
    // Stored after the buffers are filled and before the handlers go in, so a handler that runs
    // finds a complete reporter.
    CrashHandlers::armed.store(this);
    struct sigaction action {};
    action.sa_handler = &CrashHandlers::OnSignal;
    // No other signals are held back, so a different fault inside the handler runs it again; the
    // written flag then makes it skip straight to raising.
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;
    for (size_t i = 0; i < std::size(kFatalSignals); ++i)
        sigaction(kFatalSignals[i], &action, &CrashHandlers::previous[i]);
    CrashHandlers::previousTerminate = std::set_terminate(&CrashHandlers::OnTerminate);
}

CrashReporter::~CrashReporter() {
    std::set_terminate(CrashHandlers::previousTerminate);
    for (size_t i = 0; i < std::size(kFatalSignals); ++i)
        sigaction(kFatalSignals[i], &CrashHandlers::previous[i], nullptr);
    // Cleared only once the earlier handlers are back in place, so ours are not left installed
    // without a reporter.
    CrashHandlers::armed.store(nullptr);
    if (EngineState* state = EngineState::Current(); state && state->crashReporter == this)
        state->crashReporter = nullptr;
}

std::string CrashReporter::PreviousReportLine(const std::filesystem::path& seen) {
    return "decant: the previous run crashed; its report: " + seen.string();
}

void CrashReporter::SetNote(std::string_view note) {
    if (EngineState* state = EngineState::Current(); state && state->crashReporter)
        CopyInto(state->crashReporter->m_note.data(), kNoteBytes, note);
}

void CrashReporter::SetReplaySource(std::function<std::string()> source) {
    if (EngineState* state = EngineState::Current(); state && state->crashReporter)
        state->crashReporter->m_replaySource = std::move(source);
}

void CrashReporter::WriteAtSignal(int signal) const {
    // The exchange tests and sets in one step, so of two threads crashing together only one
    // writes.
    if (m_written.exchange(true))
        return;
    const int fd = ::open(m_reportPath.data(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return;
    WriteText(fd, "Decant crash report\nversion: ");
    WriteText(fd, m_version.data());
    WriteText(fd, "\ncause: ");
    WriteText(fd, SignalName(signal));
    WriteText(fd, "\nnote: ");
    WriteText(fd, m_note.data());
    WriteText(fd,
              "\nreplay: none; written from a signal handler, which may not allocate, so the "
              "report holds only what was kept ready (this header and the log lines). The last "
              "line may be torn if the crash came while it was being logged.\n"
              "--- the last log lines ---\n");
    WriteAll(fd, g_signalLogBuffer, m_ring->CopyTo(g_signalLogBuffer, sizeof g_signalLogBuffer));
    ::close(fd);
}

void CrashReporter::WriteAtTerminate() const {
    if (m_written.exchange(true))
        return;
    std::string cause = "std::terminate";
    if (std::exception_ptr pending = std::current_exception()) {
        try {
            std::rethrow_exception(pending);
        } catch (const std::exception& e) {
            cause += " (uncaught exception: " + std::string(e.what()) + ")";
        } catch (...) {
            cause += " (uncaught exception of an unknown type)";
        }
    }
    std::string replay = "none (no input was being kept)";
    if (m_replaySource) {
        try {
            // The stream is tested only after the source's text has gone in, so a file that failed
            // to open is reported there. A source that throws a standard exception leaves its
            // message in the replay line instead.
            std::ofstream file(m_folder / kReplayFile, std::ios::trunc);
            file << m_replaySource();
            replay = file ? (m_folder / kReplayFile).string() + " (decant --replay FILE)"
                          : "none (cannot write " + (m_folder / kReplayFile).string() + ")";
        } catch (const std::exception& e) {
            replay = "none (" + std::string(e.what()) + ")";
        }
    }
    std::ofstream report(m_reportPath.data(), std::ios::trunc);
    report << "Decant crash report\nversion: " << m_version.data() << "\ncause: " << cause
           << "\nnote: " << m_note.data() << "\nreplay: " << replay
           << "\n--- the last log lines ---\n"
           << m_ring->Text();
}

}  // namespace engine
