#pragma once

#include <cstddef>
#include <string_view>

namespace engine {

// The bracket structure of JSON text (outside strings), measured in one pass before text from
// outside reaches a parser: the parser copes with any shape, but writing or copying the parsed
// value recurses once per level (a file nested 200,000 deep would overflow the stack later), and
// a reader that keeps member order searches the members read so far (an object of 50,000 members
// takes seconds). Malformed text is measured as far as its brackets go; the parser refuses it.
struct JsonShape {
    int deepest = 0;               // nesting of objects and arrays; 0 for a bare value
    size_t mostNestedMembers = 0;  // most members of any object below the outermost value
};

JsonShape MeasureJsonShape(std::string_view json);

inline bool JsonNestsDeeperThan(std::string_view json, int maxDepth) {
    return MeasureJsonShape(json).deepest > maxDepth;
}

}  // namespace engine
