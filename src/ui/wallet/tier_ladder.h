#pragma once

#include <optional>
#include <string>
#include <vector>

#include "puzzle/content_records.h"

namespace decant {

// The ladder of withdrawal tiers: a tier is reached once the player's total of rewarded adverts
// reaches its threshold (`videonumlimiit`). Pure rules shared by the wallet and the settle page.

// Progress towards tier `index`, measured from the threshold of the tier before it (from 0 for
// the first), always within 0 to 1: 1 once the tier is reached, 0 up to the tier before's
// threshold. A ladder whose thresholds are not positive and increasing (the database refuses
// one, a test or a hand-made asset may not) therefore never divides by zero. An index outside
// the ladder reads 0.
float TierProgress(const std::vector<CashRuleData>& tiers, int index, int adverts);

// One tier row of the wallet as the refresh leaves it.
struct TierRow {
    enum class State {
        Reached,  // threshold reached, cash not taken: full bar and the "available" marker
        Taken,    // reached and its cash taken: the row is hidden
        Current,  // the first tier short of its threshold: the bar shows its progress
        Ahead,    // a later tier short of its threshold: empty bar
    };
    State state = State::Ahead;
    float progress = 0;  // 0 to 1
};

struct TierLadder {
    // From the first tier on; shorter than the ladder when a reached tier has no taken-flag.
    std::vector<TierRow> rows;
    // The first tier short of its threshold; none when every tier read is reached.
    std::optional<int> current;
    // The reached tier whose taken-flag is missing: the rows from it on were not read.
    std::optional<int> missingFlag;
};

// Reads the ladder for `adverts` watched, with `taken` one flag per tier (the cash of that tier
// has been taken).
TierLadder ReadTierLadder(const std::vector<CashRuleData>& tiers, int adverts,
                          const std::vector<bool>& taken);

// These write numbers in the current language's form; the examples are English.
// A progress in whole percent, truncated: 0.756 -> "75%" ("75 %" in French, "%75" in Turkish).
std::string PercentText(float progress);
// A tier's cash (hundredths) in currency units, shortest form: 30 -> "0.3" ("0,3" in German),
// 150 -> "1.5".
std::string TierCashText(int cash);
// An amount of currency rounded to 2 decimals, shortest form: 0.456 -> "0.46", 2 -> "2".
std::string AmountText(double amount);

}  // namespace decant
