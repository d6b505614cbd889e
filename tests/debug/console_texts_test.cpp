// The texts the console's tabs show: the quality level's mark, a selected line's detail and the
// system's memory.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "debug/console_texts.h"

namespace {

using decant::LogData;
using decant::SystemInformation;

// Levels count from 0, so of three, 0 is the lowest and 2 the highest. With a single level, 0 is
// both ends, and the lowest mark wins.
TEST(ConsoleTextsTest, TheQualityLevelIsMarkedAtBothEnds) {
    struct Case {
        int level, count;
        const char* shown;
    };
    for (Case c : {Case{0, 3, "Fast [最低]"}, Case{1, 3, "Fast"}, Case{2, 3, "Fast [最高]"},
                   Case{0, 1, "Fast [最低]"}}) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " of " + std::to_string(c.count));
        EXPECT_EQ(decant::QualityLevelText("Fast", c.level, c.count), c.shown);
    }
}

// The time and type are left out. The separator stays even when the stack trace is empty, and the
// trace keeps its own line breaks.
TEST(ConsoleTextsTest, TheDetailViewShowsTheMessageABlankLineAndTheStackTrace) {
    EXPECT_EQ(decant::LogDetailText({"12:00:01", "Error", "level 3 is null", "at A\nat B"}),
              "level 3 is null\r\n\r\nat A\nat B");
    EXPECT_EQ(decant::LogDetailText({"12:00:01", "Info", "Game Start", ""}), "Game Start\r\n\r\n");
}

TEST(ConsoleTextsTest, TheSystemMemoryIsTheMachinesInMegabytes) {
    SystemInformation info;
    info.systemMemorySize = 7842;
    EXPECT_EQ(decant::SystemMemoryText(info), "7842MB");
    // Read must fill in the memory even when given null. SDL already reports megabytes, so the
    // number is taken over without conversion.
    const SystemInformation read = SystemInformation::Read(nullptr);
    EXPECT_EQ(read.systemMemorySize, SDL_GetSystemRAM());
    EXPECT_GT(read.systemMemorySize, 0);
}

}  // namespace
