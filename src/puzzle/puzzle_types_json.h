/*
 * Gives each puzzle enumeration a to_json and from_json pair, stamped out by one macro that is
 * undefined again at the end. Writing produces the integer, while reading hands the listed
 * enumerators to EnumFromJson. The functions must stay in the enumerations' namespace, where
 * argument-dependent lookup finds them.
 */
#pragma once

// The JSON of the puzzle's enumerations: the integer value, or the value's name.

#include "engine/json_record.h"
#include "puzzle/puzzle_types.h"

namespace decant {

#define DECANT_ENUM_JSON(Enum, ...)                                    \
    template <class J>                                                 \
    void to_json(J& j, Enum v) {                                       \
        j = int32_t(v);                                                \
    }                                                                  \
    template <class J>                                                 \
    void from_json(const J& j, Enum& v) {                              \
        using enum Enum;                                               \
        v = engine::json_record::EnumFromJson<Enum>(j, {__VA_ARGS__}); \
    }

// Each list repeats its enumeration in full, so a new enumerator has to be added here too.
DECANT_ENUM_JSON(PlayType, Default, HideColor, Lock, Tap)
DECANT_ENUM_JSON(RestrictType, Time, Steps, Bottles, None)
DECANT_ENUM_JSON(BottleType, Normal, Lock, Tap)
DECANT_ENUM_JSON(LevelType, Normal, Challenge)
DECANT_ENUM_JSON(RewardType, Bottle, UndoTime, BottleSkin, Background, None)
DECANT_ENUM_JSON(ItemType, Background, Bottle, Cap)
DECANT_ENUM_JSON(HardMark, None, Hard, VeryHard)

#undef DECANT_ENUM_JSON

}  // namespace decant
