/*
 * Scans the text byte by byte with a stack of open brackets: its height gives the depth, and
 * colons counted on its top entry give an object's members.
 */
#include "engine/json_depth.h"

#include <algorithm>
#include <vector>

namespace engine {

JsonShape MeasureJsonShape(std::string_view json) {
    struct Open {
        bool object;
        size_t members;
    };
    std::vector<Open> open;
    JsonShape shape;
    bool inString = false;
    bool escaped = false;
    for (char c : json) {
        if (inString) {
            // The byte after a backslash is passed over, so \" does not end the string.
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        switch (c) {
            case '"':
                inString = true;
                break;
            case '{':
            case '[':
                open.push_back({c == '{', 0});
                shape.deepest = std::max(shape.deepest, int(open.size()));
                break;
            case '}':
            case ']':
                // A stray closer is ignored, and its kind is not matched against the opener.
                if (!open.empty())
                    open.pop_back();
                break;
            // Each member of an object has exactly one colon outside strings.
            case ':':
                if (!open.empty() && open.back().object) {
                    ++open.back().members;
                    // The outermost object is left out: {"a":{"b":1,"c":2}} gives deepest 2 and
                    // mostNestedMembers 2.
                    if (open.size() > 1)
                        shape.mostNestedMembers =
                            std::max(shape.mostNestedMembers, open.back().members);
                }
                break;
            default:
                break;
        }
    }
    return shape;
}

}  // namespace engine
