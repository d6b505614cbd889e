#include "engine/log.h"

#include "engine/file_io.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <mutex>
#include <vector>

#include "engine/engine_state.h"
#include "engine/log_sinks.h"

namespace engine {

namespace {

// The full file becomes "<name>.1" (replacing the previous one) and a fresh file starts, so the
// log keeps at most about twice the limit on disk however long the game runs.
// When "<name>.1" cannot be replaced (a folder in its place), the full file starts again
// instead: appending on would rotate at every line and let the file grow without end.
void Rotate(LogSinks& state) {
    state.file.close();
    std::error_code ec;
    std::filesystem::path old = state.path;
    old += ".1";
    std::filesystem::rename(state.path, old, ec);
    state.file.open(state.path, std::ios::trunc);
    state.fileBytes = 0;
    if (ec && state.file.is_open()) {
        const std::string note = "Warning: the log started again: " + old.string() +
                                 " cannot be replaced (" + ec.message() + ")\n";
        state.file << note;
        state.fileBytes = note.size();
    }
}

// Before a state is made and after the last one is gone, lines still reach stderr: start-up
// errors (a bad option, a missing asset folder) and tools that make no state must be seen.
void WriteWithoutState(LogType type, const std::string& text) {
    const std::string line =
        (type == LogType::Log ? "" : std::string(LogTypeName(type)) + ": ") + text + "\n";
    std::fputs(line.c_str(), stderr);
}

}  // namespace

const char* LogTypeName(LogType type) {
    switch (type) {
        case LogType::Error:
            return "Error";
        case LogType::Assert:
            return "Assert";
        case LogType::Warning:
            return "Warning";
        case LogType::Log:
            return "Log";
        case LogType::Exception:
            return "Exception";
    }
    return "Log";
}

void Log::Info(std::string_view message) {
    Write(LogType::Log, message);
}
void Log::Warning(std::string_view message) {
    Write(LogType::Warning, message);
}
void Log::Error(std::string_view message) {
    Write(LogType::Error, message);
}
void Log::Assert(std::string_view message) {
    Write(LogType::Assert, message);
}
void Log::Exception(std::string_view message) {
    Write(LogType::Exception, message);
}

void Log::Write(LogType type, std::string_view message) {
    std::string text(message);
    EngineState* engine = EngineState::Current();
    if (!engine) {
        WriteWithoutState(type, text);
        return;
    }
    auto& state = *engine->log;
    std::lock_guard lock(state.mutex);
    if (state.echo && (type != LogType::Log || state.echoInformation)) {
        std::cerr << (type == LogType::Log ? "" : std::string(LogTypeName(type)) + ": ") << text
                  << '\n';
    }
    state.ring.Add(type, text);
    if (state.file.is_open()) {
        const char* name = LogTypeName(type);
        state.file << name << ": " << text << '\n';
        state.file.flush();
        state.fileBytes += std::char_traits<char>::length(name) + 3 + text.size();
        if (state.fileBytes >= Log::kMaxFileBytes)
            Rotate(state);
    }
    // A listener may add or remove listeners; iterate over a copy.
    auto listeners = state.listeners;
    static const std::string noStack;
    for (auto& [handle, listener] : listeners)
        listener(text, noStack, type);
}

int Log::AddListener(Listener listener) {
    auto& state = *EngineState::Get().log;
    std::lock_guard lock(state.mutex);
    int handle = state.nextHandle++;
    state.listeners.emplace_back(handle, std::move(listener));
    return handle;
}

void Log::RemoveListener(int handle) {
    auto& state = *EngineState::Get().log;
    std::lock_guard lock(state.mutex);
    std::erase_if(state.listeners, [&](auto& entry) { return entry.first == handle; });
}

void Log::SetFile(const std::filesystem::path& path) {
    auto& state = *EngineState::Get().log;
    std::lock_guard lock(state.mutex);
    state.file.close();
    state.path = path;
    state.fileBytes = 0;
    if (path.empty())
        return;
    // A pipe or device in its place would block the game or fill a disk.
    if (std::string why = WhyNotReplaceable(path); !why.empty()) {
        std::cerr << "Warning: no log file: " << path.string() << ": " << why << '\n';
        return;
    }
    state.file.open(path, std::ios::app);
    std::error_code ec;
    state.fileBytes = std::filesystem::file_size(path, ec);
    if (ec)
        state.fileBytes = 0;
    if (!state.file.is_open()) {
        // Said where it can still be seen; the game runs on without a log file.
        std::cerr << "Warning: cannot open the log file " << path.string() << '\n';
    } else if (state.fileBytes >= Log::kMaxFileBytes) {
        Rotate(state);
    }
}

void Log::SetEchoToStderr(bool echo) {
    auto& state = *EngineState::Get().log;
    std::lock_guard lock(state.mutex);
    state.echo = echo;
}

void Log::SetEchoInformation(bool echo) {
    auto& state = *EngineState::Get().log;
    std::lock_guard lock(state.mutex);
    state.echoInformation = echo;
}

}  // namespace engine
