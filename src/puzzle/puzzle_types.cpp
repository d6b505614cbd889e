/*
 * Turns each puzzle enumeration into the name of its value through one overload per type, so the
 * argument's type picks the names. The returned views point at string literals and stay valid for
 * the whole run. No switch has a default branch, which lets a compiler warn when an enumerator is
 * added without a name here.
 */
#include "puzzle/puzzle_types.h"

#include "puzzle/puzzle_types_json.h"

namespace decant {

std::string_view ToString(PlayType value) {
    switch (value) {
        case PlayType::Default:
            return "Default";
        case PlayType::HideColor:
            return "HideColor";
        case PlayType::Lock:
            return "Lock";
        case PlayType::Tap:
            return "Tap";
    }
    // Reached by a number that matches no enumerator. The enumerations have a fixed underlying
    // type, so a cast such as PlayType(7) is a legal value and yields an empty text.
    return "";
}

std::string_view ToString(RestrictType value) {
    switch (value) {
        case RestrictType::Time:
            return "Time";
        case RestrictType::Steps:
            return "Steps";
        case RestrictType::Bottles:
            return "Bottles";
        case RestrictType::None:
            return "None";
    }
    return "";
}

std::string_view ToString(BottleType value) {
    switch (value) {
        case BottleType::Normal:
            return "Normal";
        case BottleType::Lock:
            return "Lock";
        case BottleType::Tap:
            return "Tap";
    }
    return "";
}

std::string_view ToString(LevelType value) {
    switch (value) {
        case LevelType::Normal:
            return "Normal";
        case LevelType::Challenge:
            return "Challenge";
    }
    return "";
}

// A name is unique only within its own type: Background is 3 here but 0 in ItemType, so a text
// cannot be converted without knowing its enumeration.
std::string_view ToString(RewardType value) {
    switch (value) {
        case RewardType::Bottle:
            return "Bottle";
        case RewardType::UndoTime:
            return "UndoTime";
        case RewardType::BottleSkin:
            return "BottleSkin";
        case RewardType::Background:
            return "Background";
        case RewardType::None:
            return "None";
    }
    return "";
}

std::string_view ToString(ItemType value) {
    switch (value) {
        case ItemType::Background:
            return "Background";
        case ItemType::Bottle:
            return "Bottle";
        case ItemType::Cap:
            return "Cap";
    }
    return "";
}

std::string_view ToString(HardMark value) {
    switch (value) {
        case HardMark::None:
            return "None";
        case HardMark::Hard:
            return "Hard";
        case HardMark::VeryHard:
            return "VeryHard";
    }
    return "";
}

}  // namespace decant
