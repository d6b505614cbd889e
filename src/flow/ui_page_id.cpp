/*
 * Converts page ids to their names and back through one table indexed by the enumerator's value.
 */
#include "flow/ui_page_id.h"

#include <array>

namespace decant {

namespace {

// The order must follow UIPageId, because the position is the id. A missing entry would still
// compile and leave an empty name at the end.
constexpr std::array<std::string_view, kUIPageIdCount> kNames = {
    "Splash",
    "Main",
    "Settle",
    "Rate",
    "Info",
    "Tips",
    "Shop",
    "Start",
    "NormalChallengeLevelSettle",
    "FirstNormalChallengeLevelSettle",
    "Wallet",
    "RedEnvelope",
    "Record",
    "ExtraBottle",
    "ExtraUndo",
    "SpeedUp",
    "Challenge",
    "ChallengeLevelSettle",
    "ChallengeLevelFailed",
    "ChallengeLevelExit",
    "NormalChallenge",
    "FirstNormalChallenge",
    "NormalChallengeConfirm",
    "Protocal",
    "Mask",
    "FlyCoin",
    "Hint",
};

}  // namespace

std::string_view ToString(UIPageId id) {
    // A negative id becomes a huge index here, so the one bound check covers both ends.
    auto index = static_cast<size_t>(id);
    return index < kNames.size() ? kNames[index] : std::string_view();
}

std::optional<UIPageId> UIPageIdFromName(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == name)
            return static_cast<UIPageId>(i);
    }
    return std::nullopt;
}

}  // namespace decant
