/*
 * Keeps the newest log lines in fixed slots, where one running count of added lines gives the slot
 * to write by its remainder and tells the reader where the oldest kept line lies.
 */
#include "engine/log_ring.h"

#include <algorithm>
#include <cstring>

namespace engine {

void LogRing::Add(LogType type, std::string_view text) {
    const size_t added = m_added.load(std::memory_order_relaxed);
    Slot& slot = m_slots[added % kLines];
    // The same prefix as the log file's, so the report reads like the log's tail.
    const std::string_view name = LogTypeName(type);
    size_t length = 0;
    const auto append = [&](std::string_view part) {
        // One byte is held back so the newline fits even after a cut.
        const size_t n = std::min(part.size(), kLineBytes - 1 - length);
        std::memcpy(slot.bytes.data() + length, part.data(), n);
        length += n;
    };
    append(name);
    append(": ");
    append(text);
    slot.bytes[length++] = '\n';
    slot.length = length;
    // Raised last, with release order, so a reader that sees the new count also sees the finished
    // slot.
    m_added.store(added + 1, std::memory_order_release);
}

size_t LogRing::CopyTo(char* out, size_t capacity) const {
    const size_t added = m_added.load(std::memory_order_acquire);
    const size_t kept = std::min(added, kLines);
    size_t written = 0;
    // After 203 lines this walks 3 to 202: slots 3 to 199, then 0 to 2.
    for (size_t i = added - kept; i < added; ++i) {
        const Slot& slot = m_slots[i % kLines];
        const size_t n = std::min(slot.length, capacity - written);
        std::memcpy(out + written, slot.bytes.data(), n);
        written += n;
    }
    return written;
}

std::string LogRing::Text() const {
    std::string text(kMaxTextBytes, '\0');
    text.resize(CopyTo(text.data(), text.size()));
    return text;
}

}  // namespace engine
