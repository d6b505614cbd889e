#include "engine/log.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <mutex>
#include <vector>

namespace engine {

namespace {

struct LogState {
    std::recursive_mutex mutex;  // lines may come from the asset worker thread
    std::vector<std::pair<int, Log::Listener>> listeners;
    int nextHandle = 1;
    std::ofstream file;
    bool echo = true;
    bool echoInformation = true;
};

LogState& State() {
    static LogState state;
    return state;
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
    auto& state = State();
    std::lock_guard lock(state.mutex);
    std::string text(message);
    if (state.echo && (type != LogType::Log || state.echoInformation)) {
        std::cerr << (type == LogType::Log ? "" : std::string(LogTypeName(type)) + ": ") << text
                  << '\n';
    }
    if (state.file.is_open()) {
        state.file << LogTypeName(type) << ": " << text << '\n';
        state.file.flush();
    }
    // A listener may add or remove listeners; iterate over a copy.
    auto listeners = state.listeners;
    static const std::string noStack;
    for (auto& [handle, listener] : listeners)
        listener(text, noStack, type);
}

int Log::AddListener(Listener listener) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    int handle = state.nextHandle++;
    state.listeners.emplace_back(handle, std::move(listener));
    return handle;
}

void Log::RemoveListener(int handle) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    std::erase_if(state.listeners, [&](auto& entry) { return entry.first == handle; });
}

void Log::SetFile(const std::filesystem::path& path) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.file.close();
    if (!path.empty())
        state.file.open(path, std::ios::app);
}

void Log::SetEchoToStderr(bool echo) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.echo = echo;
}

void Log::SetEchoInformation(bool echo) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.echoInformation = echo;
}

}  // namespace engine
