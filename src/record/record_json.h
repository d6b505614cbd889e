#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "record/record_data.h"

namespace decant {

// The record's JSON text: its 37 members in declaration order under their own names, compact
// (the file's form) or indented. Members are read through their getters, except the refusal
// count, which is written as stored: only the red envelope's own read applies its interval rule.
std::string RecordToJson(RecordData& record, bool indented = false);

// A fresh record filled from JSON text: members in any order, unknown members ignored whatever
// they hold, missing members left at their defaults, every value assigned through its setter (so
// 100000 coins load as 99999). A known member of the wrong kind keeps its default, with one
// warning naming it; a number beyond a double reads as the infinity of its sign. Throws
// RecordFormatError when the text is not a JSON object or a known member nests deeper than a
// record can. The file's size limit (IOHelper::kMaxRecordFileBytes) bounds the rest.
RecordData RecordFromJson(std::string_view json);

// The reward map is the record's only nested object, and a record holds a flag per normal
// challenge in it: a few dozen at most. Text with a larger nested object is no record and is
// refused before it reaches the parser (which would take seconds over 50,000 members).
inline constexpr size_t kRecordMaxNestedMembers = 4096;

// A record nests two levels: the object, then a list or the reward map.
inline constexpr int kRecordJsonMaxDepth = 2;

}  // namespace decant
