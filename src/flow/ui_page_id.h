#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace decant {

// The pages of the page controller. The flow opens them through FlowHooks, the pages' own folder
// defines them; both need the ids, so they live here, below the pages.
enum class UIPageId : int32_t {
    Splash = 0,
    Main = 1,
    Settle = 2,
    Rate = 3,
    Info = 4,
    Tips = 5,
    Shop = 6,
    Start = 7,
    NormalChallengeLevelSettle = 8,
    FirstNormalChallengeLevelSettle = 9,
    Wallet = 10,
    RedEnvelope = 11,
    Record = 12,
    ExtraBottle = 13,
    ExtraUndo = 14,
    SpeedUp = 15,
    Challenge = 16,
    ChallengeLevelSettle = 17,
    ChallengeLevelFailed = 18,
    ChallengeLevelExit = 19,
    NormalChallenge = 20,
    FirstNormalChallenge = 21,
    NormalChallengeConfirm = 22,
    Protocal = 23,
    Mask = 24,
    FlyCoin = 25,
    Hint = 26,
};

inline constexpr int kUIPageIdCount = 27;

// The enumerator's spelling ("Main"): the page's root node name and what scripts click.
std::string_view ToString(UIPageId id);
std::optional<UIPageId> UIPageIdFromName(std::string_view name);

}  // namespace decant
