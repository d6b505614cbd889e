/*
 * Checks that a recorded run survives being written as JSON and parsed again, and that text which
 * is no valid replay is refused. One sample run feeds both tests: the first compares it field by
 * field after the round trip, the second also damages its text one place at a time. Each refusal
 * must be a JournalError that names the file and the fault.
 */
#include "engine/input_journal.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using engine::InputJournal;
using ::testing::HasSubstr;

InputJournal Sample() {
    InputJournal journal;
    journal.seed = 4242;
    journal.startUtcSeconds = 1799109181;
    journal.files = {{"Save/GameData.sav", "c2F2ZQ=="}, {"settings.json", "{\"sound\":0}"}};
    journal.options = {{"size", "540x960"}, {"ads", "never"}};
    // Inputs are listed in frame order, and several may share a frame. Frames count from 0, so the
    // last input, at 5, sits in the final frame of the six steps below.
    journal.inputs = {{0, InputJournal::Kind::Down, {270, 670}},
                      {0, InputJournal::Kind::Up, {270, 670}},
                      {3, InputJournal::Kind::Back, {}},
                      {5, InputJournal::Kind::Cancel, {}}};
    // Equal neighbours merge, so six steps become three runs: 3 of 1/60, 1 of 0.02, 2 of 1/60.
    for (double seconds : {1.0 / 60, 1.0 / 60, 1.0 / 60, 0.02, 1.0 / 60, 1.0 / 60})
        journal.AddStep(seconds);
    journal.stateHash = "b221e8800cc567ce";
    return journal;
}

TEST(InputJournalTest, ReadsBackWhatItWrites) {
    const InputJournal written = Sample();
    const InputJournal read = engine::ParseInputJournal(written.ToJson(), "run.replay");
    EXPECT_EQ(read.seed, written.seed);
    EXPECT_EQ(read.startUtcSeconds, written.startUtcSeconds);
    EXPECT_EQ(read.files, written.files);
    EXPECT_EQ(read.options, written.options);
    ASSERT_EQ(read.steps.size(), 3u) << "equal steps in a row are one run";
    EXPECT_EQ(read.FrameCount(), 6u);
    for (size_t i = 0; i < read.steps.size(); ++i) {
        EXPECT_EQ(read.steps[i].count, written.steps[i].count);
        EXPECT_EQ(read.steps[i].seconds, written.steps[i].seconds) << "every step exactly";
    }
    ASSERT_EQ(read.inputs.size(), written.inputs.size());
    for (size_t i = 0; i < read.inputs.size(); ++i) {
        EXPECT_EQ(read.inputs[i].frame, written.inputs[i].frame);
        EXPECT_EQ(read.inputs[i].kind, written.inputs[i].kind);
        EXPECT_EQ(read.inputs[i].point, written.inputs[i].point);
    }
    EXPECT_EQ(read.stateHash, written.stateHash);
}

TEST(InputJournalTest, RefusesWhatIsNoReplayNamingTheFile) {
    std::string valid = Sample().ToJson();
    auto with = [&](const std::string& find, const std::string& replace) {
        std::string text = valid;
        const size_t at = text.find(find);
        // A case whose text to replace is missing would not test its fault, so a change in the
        // written format is reported here.
        EXPECT_NE(at, std::string::npos) << find;
        return text.replace(at, find.size(), replace);
    };
    const std::pair<std::string, const char*> cases[] = {
        {"", "not a replay"},
        {"[1,2]", "not a replay"},
        {std::string(10000, '[') + std::string(10000, ']'), "deeper"},
        {with("\"version\":1", "\"version\":2"), "another version"},
        {with("[0,\"down\"", "[0,\"jump\""), "unknown input"},
        // An input after the last frame, or before the one listed ahead of it.
        {with("[5,\"cancel\"", "[6,\"cancel\""), "outside the run"},
        {with("[3,\"back\"", "[-1,\"back\""), "out of order"},
        {with("[[3,0.016666666666666666]", "[[3,-1.0]"), "step out of range"},
        {with("[[3,0.016666666666666666]", "[[200000000,0.016666666666666666]"), "step"},
        {with("\"seed\":4242", "\"seed\":\"x\""), "not a replay"},
    };
    for (const auto& [text, fragment] : cases) {
        // Cut to 80 characters because one case is 20000 brackets long.
        SCOPED_TRACE(text.substr(0, 80));
        try {
            engine::ParseInputJournal(text, "run.replay");
            // A failure here does not end the loop, so the remaining cases still run.
            ADD_FAILURE() << "accepted";
        } catch (const engine::JournalError& e) {
            EXPECT_THAT(e.what(), HasSubstr("run.replay: "));
            EXPECT_THAT(e.what(), HasSubstr(fragment));
        }
    }
}

}  // namespace
