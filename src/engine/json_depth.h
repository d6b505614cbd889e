#pragma once

#include <string_view>

namespace engine {

// Whether the brackets of `json` (outside strings) nest deeper than `maxDepth`. Checked before
// parsing text from outside: the parser copes with any depth, but writing or copying the parsed
// value recurses once per level, so a file nested 200,000 deep would overflow the stack later.
bool JsonNestsDeeperThan(std::string_view json, int maxDepth);

}  // namespace engine
