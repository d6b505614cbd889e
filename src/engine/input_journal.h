#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"

namespace engine {

// What a run took from outside, enough to play it again to the same end: the random seed, the
// wall clock at its start, the data files it started from, every pointer call and back key by the
// frame it came in, and each frame's step. Frames count from the moment recording starts (the game
// scene), so a loading that took longer on one machine moves nothing.
struct InputJournal {
    enum class Kind : uint8_t { Down, Move, Up, Cancel, Back };
    // 16 bytes: a bot's run of 2,000 levels keeps some 250,000 of them.
    struct Input {
        int32_t frame = 0;
        Kind kind = Kind::Down;
        Vec2 point;
    };

    uint32_t seed = 0;
    int64_t startUtcSeconds = 0;
    // Data folder files at the start, by path relative to it ("Save/GameData.sav").
    std::map<std::string, std::string> files;
    // The run's settings that change what it does (the screen size, the adverts' answers), by
    // the command line's names; the replay takes them over.
    std::map<std::string, std::string> options;
    std::vector<Input> inputs;
    // Each recorded frame's step in seconds, as runs of equal steps (a bot's hours of fixed
    // steps take one).
    struct StepRun {
        uint64_t count = 0;
        double seconds = 0;
    };
    std::vector<StepRun> steps;
    // What the run ended on, as the game hashes it; empty when it was not written.
    std::string stateHash;

    std::string ToJson() const;
    // One more frame's step.
    void AddStep(double seconds);
    // The frames the steps cover.
    uint64_t FrameCount() const;
};

// A journal file that cannot be one: the message names the file and what is wrong.
class JournalError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads a journal as written by ToJson; JournalError (naming `file`) for anything else.
InputJournal ParseInputJournal(std::string_view json, const std::string& file);

// A regular file of at most kMaxJournalBytes, parsed; JournalError otherwise.
InputJournal LoadInputJournal(const std::filesystem::path& path);
inline constexpr std::uintmax_t kMaxJournalBytes = 64 * 1024 * 1024;

}  // namespace engine
