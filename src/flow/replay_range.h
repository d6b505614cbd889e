#pragma once

namespace decant {

// The ordinary levels replayed at random once the player has passed the last one: indexes 400 to
// 499 of a full database, otherwise the upper fifth of what exists (at least the last level), so
// the draw always names a level that is there. Empty (first > last) only without levels.
struct ReplayRange {
    int first = 0;
    int last = -1;  // inclusive

    bool empty() const { return first > last; }
};

ReplayRange ReplayRangeFor(int levelCount);

}  // namespace decant
