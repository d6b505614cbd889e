#include "engine/json_depth.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

TEST(JsonShapeTest, CountsBracketsAndMembersOutsideStrings) {
    struct Case {
        std::string json;
        int deepest;
        size_t mostNestedMembers;
    };
    const Case cases[] = {
        {"3", 0, 0},
        {R"({"a":1,"b":2,"c":3})", 1, 0},  // the outermost object's members do not count
        {R"({"a":{"x":1,"y":2},"b":[{"p":1,"q":2,"r":3}]})", 3, 3},
        {R"([{"a":1,"b":2}])", 2, 2},
        // Brackets, colons and escaped quotes inside strings are text.
        {R"({"[{":"}]:","m":{"k\":[":"v:{"}})", 2, 1},
        {R"({"a":"\\","b":{"c":1}})", 2, 1},
        // Unbalanced text is measured as far as it goes.
        {"[[[[", 4, 0},
        {"]]]{", 1, 0},
        {std::string(300, '[') + std::string(300, ']'), 300, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json.substr(0, 60));
        const JsonShape shape = MeasureJsonShape(c.json);
        EXPECT_EQ(shape.deepest, c.deepest);
        EXPECT_EQ(shape.mostNestedMembers, c.mostNestedMembers);
        EXPECT_FALSE(JsonNestsDeeperThan(c.json, c.deepest));
        EXPECT_TRUE(JsonNestsDeeperThan(c.json, c.deepest - 1));
    }
}

}  // namespace
}  // namespace engine
