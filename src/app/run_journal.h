#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "app/command_line.h"
#include "engine/app.h"
#include "engine/input_journal.h"
#include "engine/ui/canvas.h"

namespace decant {

// --record: keeps every pointer call on the canvas (the window's, a script's, the bot's), every
// back key and every frame's step from the game scene's first frame, and at the end writes them
// with the final state's hash.
class RunRecorder {
public:
    // `start`: the seed, the clock and the data files the run starts from.
    RunRecorder(engine::App& app, engine::Canvas& canvas, engine::InputJournal start,
                std::filesystem::path file);
    ~RunRecorder();
    RunRecorder(const RunRecorder&) = delete;
    RunRecorder& operator=(const RunRecorder&) = delete;

    // At the end of the run: the journal with the final state's hash, to the file. False with
    // the reason in `error`.
    bool Write(std::string* error);
    // A frame stepped outside the app's loop (the bot's undrawn frames).
    void AddStep(double seconds) {
        m_journal.AddStep(seconds);
        ++m_frames;
    }
    const std::filesystem::path& file() const { return m_file; }
    // The inputs so far as a replay file's text, without a final state to check.
    std::string JournalSoFar() const { return m_journal.ToJson(); }

    // Where --autoplay keeps the replay of a run whose rule broke, in the data folder.
    static constexpr const char* kAutoplayFailureFile = "autoplay-failure.replay";

private:
    engine::Canvas& m_canvas;
    engine::InputJournal m_journal;
    std::filesystem::path m_file;
    int64_t m_frames = 0;  // stepped so far: the frame the next input belongs to
};

// --replay: gives the recorded calls back on their frames and the recorded steps, and ends the
// run after the last one.
class RunReplayer {
public:
    RunReplayer(engine::App& app, engine::Canvas& canvas, engine::InputJournal journal);

    // At the end: whether the run reached the recorded state, with both hashes in `message`.
    bool Matches(std::string* message) const;

    // Before each drawn frame's update: the calls recorded for it.
    void BeforeFrame();
    // A frame stepped outside the app's loop: its calls, then its step; nothing when only the
    // last frame is left (the app's own, which ends the run).
    std::optional<double> TakeUndrawnFrame();

private:
    double NextStep();

    engine::App& m_app;
    engine::Canvas& m_canvas;
    engine::InputJournal m_journal;
    uint64_t m_frames = 0;  // the journal's
    uint64_t m_frame = 0;   // stepped so far
    size_t m_run = 0;       // the step run the next frame takes from, and how far into it
    uint64_t m_inRun = 0;
    size_t m_nextInput = 0;
};

// The hash of what the run ended on: the game state without what the wall clock wrote (the
// time-away stamp) or the frames the loading took.
std::string FinalStateHash();

// The data folder's files a journal carries.
inline constexpr const char* kJournalFiles[] = {"Save/GameData.sav", "settings.json"};

// What a recording starts from: `options`' seed (which must be set), size, adverts and language,
// the wall clock now and the journal's files as they are in `data`.
engine::InputJournal RecordingStart(const CommandLine& options, const std::filesystem::path& data);

// Readies a replay of `journal`: its seed, size, adverts and language into `options`, its files
// into `data` (which must hold none of them: a player's record is never replaced) and the wall
// clock stopped at the recording's start. The reason when it cannot, else empty.
std::string PrepareReplay(const engine::InputJournal& journal, CommandLine& options,
                          const std::filesystem::path& data);

}  // namespace decant
