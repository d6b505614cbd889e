#pragma once

#include <cstddef>
#include <string_view>

namespace decant {

// The reward map is the record's only nested object, and a record holds a flag per normal
// challenge in it: a few dozen at most. The JSON reader keeps member order by searching the
// members read so far, so an object of 50,000 members takes seconds to read; such text is no
// record and is refused before it reaches the parser.
inline constexpr size_t kRecordMaxNestedMembers = 4096;

// The most members any object below the outermost one holds in `json` (outside strings).
size_t MostMembersOfANestedObject(std::string_view json);

}  // namespace decant
