#pragma once

#include <cstdint>
#include <string_view>

namespace decant {

// The enumerations shared by the board, the flow and the pages. They are stored in the data
// assets as their integer values; the loader also accepts the value names.

enum class PlayType : int32_t { Default = 0, HideColor = 1, Lock = 2, Tap = 3 };
enum class RestrictType : int32_t { Time = 0, Steps = 1, Bottles = 2, None = 3 };
enum class BottleType : int32_t { Normal = 0, Lock = 1, Tap = 2 };
enum class LevelType : int32_t { Normal = 0, Challenge = 1 };
enum class RewardType : int32_t {
    Bottle = 0,
    UndoTime = 1,
    BottleSkin = 2,
    Background = 3,
    None = 4
};
enum class ItemType : int32_t { Background = 0, Bottle = 1, Cap = 2 };
// The mark the main page shows beside the number of an ordinary level the content plan made
// harder than its neighbours.
enum class HardMark : int32_t { None = 0, Hard = 1, VeryHard = 2 };

std::string_view ToString(PlayType value);
std::string_view ToString(RestrictType value);
std::string_view ToString(BottleType value);
std::string_view ToString(LevelType value);
std::string_view ToString(RewardType value);
std::string_view ToString(ItemType value);
std::string_view ToString(HardMark value);

}  // namespace decant
