// The command-line switch that turns the console on for one run.
#include <gtest/gtest.h>

#include <vector>

#include "app/command_line.h"

namespace {

bool DebugConsoleOf(std::vector<const char*> args) {
    // Argument 0 is by convention the program name, so the switches under test start at 1.
    args.insert(args.begin(), "decant");
    int exitCode = -1;
    auto options =
        decant::ParseCommandLine(int(args.size()), const_cast<char**>(args.data()), exitCode);
    EXPECT_TRUE(options) << "exit " << exitCode;
    // A failed parse returns false, which alone would satisfy the "off" checks; the expectation
    // above still makes the test fail.
    return options && options->debugConsole;
}

TEST(CommandLineSwitchTest, DebugConsoleIsOffUnlessAsked) {
    EXPECT_FALSE(DebugConsoleOf({}));
    EXPECT_FALSE(DebugConsoleOf({"--headless"}));
    EXPECT_TRUE(DebugConsoleOf({"--debug-console"}));
    EXPECT_TRUE(DebugConsoleOf({"--headless", "--debug-console", "--frames", "3"}));
}

}  // namespace
