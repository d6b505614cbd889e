#include "record/binary_time.h"

namespace decant::binary_time {

namespace {

using Ticks = std::chrono::duration<int64_t, std::ratio<1, kTicksPerSecond>>;

constexpr uint64_t kLocalKind = uint64_t(1) << 63;
constexpr uint64_t kTicksMask = (uint64_t(1) << 62) - 1;
// The low 62 bits wrap: a local time just after 0001-01-01 whose UTC moment fell before it is
// stored near the top of the range.
constexpr int64_t kTicksCeiling = int64_t(1) << 62;
constexpr int64_t kTicksPerDay = 86'400 * kTicksPerSecond;

}  // namespace

int64_t FromUtc(engine::Clock::TimePoint utc) {
    int64_t ticks = std::chrono::floor<Ticks>(utc.time_since_epoch()).count() + kUnixEpochTicks;
    if (ticks < 0)
        ticks += kTicksCeiling;
    return int64_t(uint64_t(ticks) | kLocalKind);
}

std::optional<engine::Clock::TimePoint> ToUtc(int64_t binary) {
    if (binary == 0)
        return std::nullopt;
    auto raw = uint64_t(binary);
    int64_t ticks = int64_t(raw & kTicksMask);
    // Stamps of the local kind may carry the wrap above; the other kinds never do.
    if ((raw & kLocalKind) != 0 && ticks > kTicksCeiling - kTicksPerDay)
        ticks -= kTicksCeiling;
    if (ticks < -kTicksPerDay || ticks > kMaxTicks)
        return std::nullopt;
    auto sinceEpoch = Ticks(ticks - kUnixEpochTicks);
    return engine::Clock::TimePoint(
        std::chrono::duration_cast<engine::Clock::TimePoint::duration>(sinceEpoch));
}

}  // namespace decant::binary_time
