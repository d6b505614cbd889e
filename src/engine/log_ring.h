#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/log.h"

namespace engine {

// The last log lines in fixed storage, for a crash report: a fatal-signal handler may neither
// allocate nor lock, so it reads these slots as they are. A line longer than a slot is cut.
class LogRing {
public:
    static constexpr size_t kLines = 200;
    static constexpr size_t kLineBytes = 256;

    // Under the log's lock: one writer at a time.
    void Add(LogType type, std::string_view text);

    // The kept lines, oldest first, each ending in '\n', into `out`; returns the bytes written.
    // Async-signal-safe: no allocation, no lock. A line being added meanwhile may come out torn.
    size_t CopyTo(char* out, size_t capacity) const;
    std::string Text() const;

    static constexpr size_t kMaxTextBytes = kLines * kLineBytes;

private:
    struct Slot {
        size_t length = 0;
        std::array<char, kLineBytes> bytes{};
    };
    std::array<Slot, kLines> m_slots{};
    std::atomic<size_t> m_added{0};
};

}  // namespace engine
