#include "flow/replay_range.h"

namespace decant {

namespace {
constexpr int kReplayFirst = 400;
constexpr int kReplayLast = 499;
}  // namespace

ReplayRange ReplayRangeFor(int levelCount) {
    if (levelCount <= 0)
        return {};
    if (levelCount > kReplayLast)
        return {kReplayFirst, kReplayLast};
    // The same share of the list as 400..499 of 500, so a short list still replays its hardest.
    int first = levelCount * kReplayFirst / (kReplayLast + 1);
    return {first, levelCount - 1};
}

}  // namespace decant
