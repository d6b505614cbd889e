#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogType { Error, Assert, Warning, Log, Exception };

const char* LogTypeName(LogType type);

// Plain-text log. Every line goes to the listeners (the debug console, tests), to stderr unless
// silenced (information lines only when asked for), and to the log file once one is set.
class Log {
public:
    using Listener = std::function<void(const std::string& message, const std::string& stackTrace,
                                        LogType type)>;

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Assert(std::string_view message);
    static void Exception(std::string_view message);
    static void Write(LogType type, std::string_view message);

    // Returns a handle for RemoveListener.
    static int AddListener(Listener listener);
    static void RemoveListener(int handle);

    // The log file is rotated at this size: the full file moves to "<name>.1".
    static constexpr std::uintmax_t kMaxFileBytes = 1 << 20;

    // Appends every later line to this file (created if missing); an empty path closes it.
    static void SetFile(const std::filesystem::path& path);
    static void SetEchoToStderr(bool echo);
    // Whether information lines reach stderr too; warnings and errors always do while echoing.
    // The file and the listeners get every line either way.
    static void SetEchoInformation(bool echo);
};

}  // namespace engine
