/*
 * Works out where the player stands on the ladder of withdrawal tiers and writes its numbers as
 * text. ReadTierLadder walks the tiers in order and calls TierProgress for the current one; the
 * text functions leave separators and the percent form to the current language.
 */
#include "ui/wallet/tier_ladder.h"

#include <cmath>

#include "engine/float_chars.h"
#include "ui/language_list.h"
#include "ui/loc.h"

namespace decant {

float TierProgress(const std::vector<CashRuleData>& tiers, int index, int adverts) {
    if (index < 0 || index >= int(tiers.size()))
        return 0;
    const int upper = tiers[size_t(index)].videonumlimiit;
    const int lower = index == 0 ? 0 : tiers[size_t(index) - 1].videonumlimiit;
    // With thresholds 10 and 30, 15 adverts give tier 1 a progress of 5 / 20 = 0.25.
    if (adverts >= upper)
        return 1;
    if (adverts <= lower)
        return 0;
    // Here lower < adverts < upper, so the span is positive and the quotient within (0, 1).
    return float(adverts - lower) / float(upper - lower);
}

TierLadder ReadTierLadder(const std::vector<CashRuleData>& tiers, int adverts,
                          const std::vector<bool>& taken) {
    TierLadder ladder;
    ladder.rows.reserve(tiers.size());
    for (int i = 0; i < int(tiers.size()); ++i) {
        TierRow row;
        if (adverts < tiers[size_t(i)].videonumlimiit) {
            // Only the first short tier becomes current; later ones keep the defaults of TierRow,
            // Ahead with progress 0.
            if (!ladder.current) {
                ladder.current = i;
                row.state = TierRow::State::Current;
                row.progress = TierProgress(tiers, i, adverts);
            }
        } else {
            // Checked before the flag is read, and left before the push, so rows ends just ahead
            // of missingFlag.
            if (int(taken.size()) < i + 1) {
                ladder.missingFlag = i;
                break;
            }
            row.state = taken[size_t(i)] ? TierRow::State::Taken : TierRow::State::Reached;
            row.progress = 1;
        }
        ladder.rows.push_back(row);
    }
    return ladder;
}

std::string PercentText(float progress) {
    return Loc::CurrentLanguageInfo().PercentText(std::to_string(int(progress * 100)));
}

std::string TierCashText(int cash) {
    return Loc::CurrentLanguageInfo().DecimalText(engine::ShortestText(float(cash) / 100.0f));
}

std::string AmountText(double amount) {
    // Ties go to the even neighbour in the default rounding mode: 0.125 becomes 12.5, then 12,
    // then 0.12.
    double rounded = std::nearbyint(amount * 100) / 100;
    if (rounded == 0)
        rounded = 0;  // no "-0"
    return Loc::CurrentLanguageInfo().DecimalText(engine::ShortestText(rounded));
}

}  // namespace decant
