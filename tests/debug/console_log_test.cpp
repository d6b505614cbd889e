// The captured log on its own: the ring of lines, the counters, the frame-rate colour and the
// selection.
#include "debug/console_log.h"
#include "debug/frame_rate_counter.h"
#include "debug/utf8_codepoints.h"

#include <gtest/gtest.h>

namespace {

using decant::ConsoleLog;
using engine::LogType;

// The clock is passed in and returns a constant, so the time stamp on a line can be compared
// exactly.
ConsoleLog MakeLog(int max = 50) {
    return ConsoleLog(max, [] { return std::string("12:34:56"); });
}

TEST(ConsoleLogTest, TheFiftyFirstLineDropsTheFirst) {
    ConsoleLog log = MakeLog();
    for (int i = 1; i <= 51; ++i)
        log.LogHandler("line " + std::to_string(i), "", LogType::Log);
    EXPECT_EQ(log.count(), 50);
    EXPECT_EQ(log.At(0).message, "line 2");
    EXPECT_EQ(log.At(49).message, "line 51");
    // Counters count every line since the last clear, dropped or not.
    EXPECT_EQ(log.infoLogCount(), 51);
}

// Five kinds map to four types: an exception is shown and counted as an error, and an assert
// becomes "Fatal".
TEST(ConsoleLogTest, EachKindHasItsTypeCounterAndTime) {
    struct Case {
        LogType kind;
        const char* type;
        int info, warning, error, fatal;
    } cases[] = {
        {LogType::Log, "Info", 1, 0, 0, 0},     {LogType::Warning, "Warning", 0, 1, 0, 0},
        {LogType::Error, "Error", 0, 0, 1, 0},  {LogType::Exception, "Error", 0, 0, 1, 0},
        {LogType::Assert, "Fatal", 0, 0, 0, 1},
    };
    for (const Case& c : cases) {
        // A new log for each row keeps the counters apart, so every expected value is 0 or 1.
        ConsoleLog log = MakeLog();
        log.LogHandler("m", "trace", c.kind);
        SCOPED_TRACE(c.type);
        const decant::LogData line = log.At(0);
        EXPECT_EQ(line.type, c.type);
        EXPECT_EQ(line.time, "12:34:56");
        EXPECT_EQ(line.stackTrace, "trace");
        EXPECT_EQ(log.infoLogCount(), c.info);
        EXPECT_EQ(log.warningLogCount(), c.warning);
        EXPECT_EQ(log.errorLogCount(), c.error);
        EXPECT_EQ(log.fatalLogCount(), c.fatal);
    }
}

// An error outranks a warning whichever comes first, so a later warning must not turn red back to
// yellow. An assert has its own counter and does not affect the colour.
TEST(ConsoleLogTest, FrameRateColourFollowsWarningsAndErrors) {
    struct Case {
        std::vector<LogType> lines;
        engine::Color expected;
        const char* name;
    } cases[] = {
        {{}, decant::debug_colors::kWhite, "nothing"},
        {{LogType::Log}, decant::debug_colors::kWhite, "info"},
        {{LogType::Warning}, decant::debug_colors::kYellow, "warning"},
        {{LogType::Warning, LogType::Error}, decant::debug_colors::kRed, "warning then error"},
        {{LogType::Error, LogType::Warning}, decant::debug_colors::kRed, "red wins"},
        {{LogType::Assert}, decant::debug_colors::kWhite, "fatal leaves it"},
    };
    for (const Case& c : cases) {
        ConsoleLog log = MakeLog();
        for (LogType kind : c.lines)
            log.LogHandler("m", "", kind);
        EXPECT_EQ(log.fpsColor(), c.expected) << c.name;
    }
}

TEST(ConsoleLogTest, ClearEmptiesZeroesAndWhitens) {
    ConsoleLog log = MakeLog();
    log.LogHandler("w", "", LogType::Warning);
    log.LogHandler("e", "", LogType::Error);
    // A line is selected first, so that the -1 after Clear shows a real reset and not just the
    // starting value.
    log.SetCurrentLogIndex(1);
    log.Clear();
    EXPECT_EQ(log.count(), 0);
    EXPECT_EQ(log.warningLogCount() + log.errorLogCount(), 0);
    EXPECT_EQ(log.currentLogIndex(), -1);
    EXPECT_EQ(log.fpsColor(), decant::debug_colors::kWhite);
    // A warning after the clear counts from zero again.
    log.LogHandler("w", "", LogType::Warning);
    // Yellow rather than red shows that the earlier error no longer counts.
    EXPECT_EQ(log.fpsColor(), decant::debug_colors::kYellow);
}

// The selection is an index, so it has to move down as old lines drop out. With room for three,
// "d" pushes out "a" and "b" goes from 1 to 0; "e" then pushes out "b", and the selection becomes
// -1.
TEST(ConsoleLogTest, SelectionFollowsItsLineAndGoesWhenTheLineIsDropped) {
    ConsoleLog log = MakeLog(3);
    for (const char* m : {"a", "b", "c"})
        log.LogHandler(m, "", LogType::Log);
    log.SetCurrentLogIndex(1);  // "b"
    log.LogHandler("d", "", LogType::Log);
    EXPECT_EQ(log.At(log.currentLogIndex()).message, "b");
    log.LogHandler("e", "", LogType::Log);  // drops "b"
    EXPECT_EQ(log.currentLogIndex(), -1);
    // An index past the last held line selects nothing, instead of being clamped to the last one.
    log.SetCurrentLogIndex(7);
    EXPECT_EQ(log.currentLogIndex(), -1);
}

TEST(ConsoleLogTest, NewCodepointsAreDistinctAndTakenOnce) {
    ConsoleLog log = MakeLog();
    log.LogHandler("关卡 关卡 ok", "", LogType::Log);
    std::vector<unsigned> taken = log.TakeNewCodepoints();
    // The repeated characters are reported once, in order of first appearance, and the ASCII
    // letters are left out. Taking them empties the list, so the next call returns nothing.
    EXPECT_EQ(taken, (std::vector<unsigned>{0x5173, 0x5361}));
    EXPECT_TRUE(log.TakeNewCodepoints().empty());
}

}  // namespace

namespace {

// The first frame only starts the clock. Later frames are counted until at least a second has
// passed, and the rate is then the count over the real span: 29 frames are not enough, and the
// 30th at 101.0 gives 30 / 1.0.
TEST(FrameRateCounterTest, FramesOverAtLeastASecondTruncatedFromTheFirstFrame) {
    decant::FrameRateCounter counter;
    counter.Frame(100.0);  // the scene took 100 s to come: not part of any second
    for (int i = 1; i <= 29; ++i)
        counter.Frame(100.0 + i / 30.0);
    EXPECT_EQ(counter.fps(), 0) << "not a second yet";
    counter.Frame(101.0);
    EXPECT_EQ(counter.fps(), 30);
    // The count starts again: 25 frames over 1.025 s are 24.39, truncated.
    for (int i = 1; i <= 25; ++i)
        counter.Frame(101.0 + i * 0.041);
    EXPECT_EQ(counter.fps(), 24);
}

}  // namespace

namespace {

// Malformed input is dropped without a replacement character, and reading goes on after it. For
// the valid pair C3 A9, the low five bits of the first byte (3) and the low six of the second
// (0x29) join to 0xE9.
TEST(Utf8CodepointsTest, NonAsciiCodepointsAndMalformedBytesSkipped) {
    struct Case {
        // One row joins two literals because C++ would read the letter a after \x80 as another hex
        // digit of the escape.
        std::string text;
        std::vector<unsigned> expected;
    } cases[] = {
        {"plain ascii", {}},
        {"é关😀", {0xE9, 0x5173, 0x1F600}},
        {"\xE5\x85", {}},  // a sequence cut short
        {"\x80"
         "a\xBF",
         {}},                          // stray continuation bytes
        {"\xE5x\x85\xB3", {}},         // a lead byte followed by ASCII
        {"ok\xC3\xA9\xFF", {0xE9}},    // an invalid lead byte at the end
        {"\xF8\x88\x80\x80\x80", {}},  // no five-byte forms
    };
    for (const Case& c : cases) {
        // The function appends to the vector it is given, so each row starts with an empty one.
        std::vector<unsigned> out;
        decant::AppendNonAsciiCodepoints(c.text, out);
        EXPECT_EQ(out, c.expected) << c.text;
    }
}

}  // namespace
