#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/ads/ads_dummy_handler.h"

namespace decant {

// More levels than a soak plays (2,000) by far, yet a bound a reader can take in.
inline constexpr int kMaxAutoplayLevels = 1'000'000;

// What the command line and the environment ask of this run.
struct CommandLine {
    std::filesystem::path dataDir;    // empty: the platform's per-app folder
    std::filesystem::path assetsDir;  // empty: "assets" beside the executable
    bool headless = false;
    int frames = -1;
    std::filesystem::path screenshot;
    int width = 540;
    int height = 960;
    bool sizeGiven = false;  // --size was on the command line (the window's saved size is not used)
    std::optional<unsigned> seed;
    std::string lang;
    bool demo = false;                // the engine demonstration instead of the game
    std::filesystem::path play;       // a script of player actions to run
    std::filesystem::path dumpState;  // the game state as JSON, written at exit
    std::filesystem::path record;     // the run's inputs, written at exit for --replay
    std::filesystem::path replay;     // a recorded run to play again
    int autoplay = 0;                 // levels for the bot to play; 0: no bot
    std::optional<AdsReadiness> ads;  // the desktop test adverts' readiness answers
    bool verbose = false;             // information lines on the terminal too
    bool stats = false;               // the frame loop's counts on stdout at exit
    bool debugConsole = false;        // the debug console on, whatever the tuning record says
    std::string renderer;             // the window's renderer; empty: chosen by the machine
    bool quickTaps = false;           // scripted runs remember taps on busy bottles too
};

// Parses argv (and DECANT_DATA_DIR / DECANT_ASSETS_DIR). On --help prints the table, on
// --version "decant X.Y.Z", and sets exitCode 0; on a bad option prints one line to stderr and
// sets exitCode 2. Returns nullopt in these cases: the caller leaves with exitCode.
std::optional<CommandLine> ParseCommandLine(int argc, char** argv, int& exitCode);

}  // namespace decant
