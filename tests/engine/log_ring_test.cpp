/*
 * Checks the fixed-size log buffer. An entry is stored as its type, a colon and the text, ended by
 * a newline, and Text() gives the held entries oldest first. The tests overfill the ring, one line
 * and a caller's buffer in turn.
 */
#include "engine/log_ring.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

TEST(LogRing, KeepsTheLastLinesOldestFirst) {
    auto ring = std::make_unique<engine::LogRing>();
    for (int i = 0; i < 250; ++i)
        ring->Add(engine::LogType::Log, "line " + std::to_string(i));
    ring->Add(engine::LogType::Error, "the last");
    const std::vector<std::string> lines = Lines(ring->Text());
    ASSERT_EQ(lines.size(), engine::LogRing::kLines);
    EXPECT_EQ(lines.front(), "Log: line 51");
    EXPECT_EQ(lines[lines.size() - 2], "Log: line 249");
    EXPECT_EQ(lines.back(), "Error: the last");
}

TEST(LogRing, HoldsFewerLinesAsTheyCame) {
    engine::LogRing ring;
    EXPECT_EQ(ring.Text(), "");
    ring.Add(engine::LogType::Warning, "one");
    ring.Add(engine::LogType::Log, "two");
    EXPECT_EQ(ring.Text(), "Warning: one\nLog: two\n");
}

TEST(LogRing, CutsALongLineToItsSlotAndStillEndsIt) {
    engine::LogRing ring;
    ring.Add(engine::LogType::Log, std::string(1000, 'x'));
    ring.Add(engine::LogType::Log, "after");
    const std::vector<std::string> lines = Lines(ring.Text());
    ASSERT_EQ(lines.size(), 2u);
    // The 6 bytes lost to the text are the five of "Log: " and the closing newline.
    EXPECT_EQ(lines[0], "Log: " + std::string(engine::LogRing::kLineBytes - 6, 'x'));
    EXPECT_EQ(lines[1], "Log: after");
}

TEST(LogRing, CopiesNoMoreThanTheBufferHolds) {
    engine::LogRing ring;
    ring.Add(engine::LogType::Log, "abcdef");
    char buffer[8];
    // All 8 bytes are text with no terminator, so the string below needs an explicit length.
    ASSERT_EQ(ring.CopyTo(buffer, sizeof buffer), sizeof buffer);
    EXPECT_EQ(std::string(buffer, sizeof buffer), "Log: abc");
}

}  // namespace
