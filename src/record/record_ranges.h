#pragma once

#include <cstdint>

#include "record/record_data.h"

namespace decant {

// What a record read from a file may hold. The file comes from outside the game (an old build, a
// broken host, a player with an editor), so every loaded number is brought into the range the
// game's rules and its arithmetic can take.
struct RecordLimits {
    // Counters that only ever grow by small steps (levels advanced, adverts watched, login days,
    // hints shown) stop far below the int32 limit, so no increment can overflow.
    static constexpr int32_t kMaxCounter = 99'999'999;
    // Undos in stock, the same ceiling as coins.
    static constexpr int32_t kMaxUndoTimes = 99'999;
    // Seconds of speed-up time, and the cash pool in currency units: far above anything earned.
    static constexpr double kMaxLeftTime = 1e7;
    static constexpr double kMaxCashPool = 1e7;
    // Levels between red-envelope offers: 2, or 4 once the offer has been declined.
    static constexpr int32_t kMinRedEnvelopeInterval = 1;
    static constexpr int32_t kMaxRedEnvelopeInterval = 4;
    // Normal challenges the record keeps flags for when the database names none.
    static constexpr int32_t kNormalChallengeFlags = 15;

    // Sizes of the database's tables; 0 when the table is empty (no upper bound from it then).
    int32_t levelCount = 0;
    int32_t challengeLevelCount = 0;
    int32_t normalChallengeLevelCount = 0;
    int32_t cashTierCount = 0;
    int32_t emptyBottleLimit = 5;

    // The limits of the content loaded for this run.
    static RecordLimits FromGameContent();
};

// Brings every member of a just-loaded record into its range, writing one warning per member it
// changes (naming the member, the loaded value and the value used). Returns how many it changed.
int BringRecordIntoRange(RecordData& record, const RecordLimits& limits);

}  // namespace decant
