/*
 * Turns argv and three environment variables into the settings of one run. Options are declared
 * first, bound by reference to the fields of one result or to a local string. The parse then fills
 * them, and the two texts that need more work, the size and the advert readiness, are converted
 * afterwards. Each way out without a result is an exception caught at the end, where the message
 * is printed and the exit code set.
 */
#include "app/command_line.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <regex>

namespace decant {

// exitCode is written only together with a nullopt return; after a successful parse it keeps the
// caller's value.
std::optional<CommandLine> ParseCommandLine(int argc, char** argv, int& exitCode) {
    CommandLine result;
    CLI::App cli{"Decant: a liquid-sorting puzzle. With no option, the game in a window."};
    // An empty name would quietly mean the default (for --data-dir, the player's own folder).
    const CLI::Validator notEmpty(
        [](const std::string& value) {
            // CLI11 takes an empty string as accepted and any other text as the error to report.
            return value.empty() ? "the name is empty" : std::string();
        },
        "NAME", "not empty");
    // Naming only the long form replaces CLI11's default pair, so -h is an unknown option and ends
    // with exit code 2.
    cli.set_help_flag("--help", "Print this table and leave");
    cli.set_version_flag("--version", std::string("decant ") + DECANT_VERSION,
                         "Print the version and leave");
    std::string size;
    // A value on the command line wins over the variable, which CLI11 consults only when the
    // option is absent.
    cli.add_option("--data-dir", result.dataDir, "Per-app data folder (also DECANT_DATA_DIR)")
        ->envname("DECANT_DATA_DIR")
        ->check(notEmpty);
    cli.add_option("--assets", result.assetsDir,
                   "Asset folder to load instead of the installed one (also DECANT_ASSETS_DIR)")
        ->envname("DECANT_ASSETS_DIR");
    cli.add_flag("--headless", result.headless,
                 "No window, no audio device; fixed 1/60 s frames as fast as possible");
    // The field's default of -1 stands for no frame count and cannot be typed, since the check
    // accepts only zero and up.
    cli.add_option("--frames", result.frames, "Leave through the normal quit path after N frames")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--screenshot", result.screenshot, "Write the last drawn frame as PNG")
        ->check(notEmpty);
    cli.add_option("--size", size, "Window or off-screen size WxH (default 540x960)");
    cli.add_option("--seed", result.seed, "Seed every random source");
    cli.add_option("--lang", result.lang,
                   "Override the system language (English, Chinese, zh-CN, ...)");
    std::string ads;
    cli.add_option("--ads", ads,
                   "Readiness answers of the desktop test adverts, shown even in a player's copy")
        ->check(CLI::IsMember({"always", "never", "random"}));
    auto* play = cli.add_option("--play", result.play,
                                "Run a script of player actions through the real input path")
                     ->check(notEmpty);
    cli.add_option("--dump-state", result.dumpState, "At exit, write the game state as JSON")
        ->check(notEmpty);
    auto* record = cli.add_option("--record", result.record,
                                  "Write the run's inputs, frame times and seed to FILE at exit, "
                                  "for --replay")
                       ->check(notEmpty);
    // CLI11 applies an exclusion in both directions, so --record and --replay are refused together
    // whichever comes first.
    auto* replay = cli.add_option("--replay", result.replay,
                                  "Play a --record file again to its recorded final state (exit 1 "
                                  "if it ends elsewhere); on a fresh data folder")
                       ->check(notEmpty)
                       ->excludes(record);
    cli.add_flag("--stats", result.stats,
                 "At exit, print frames and presents (and presents per second) on stdout");
    cli.add_flag("--verbose", result.verbose,
                 "Print every log line on the terminal, not only warnings and errors");
    cli.add_flag("--debug-console", result.debugConsole,
                 "Show the testers' debug console for this run (as the tuning record's Debug)");
    cli.add_option("--renderer", result.renderer,
                   "The window's renderer: auto, software, accelerated or an SDL driver such as "
                   "opengl (also DECANT_RENDERER)")
        ->envname("DECANT_RENDERER");
    auto* demo =
        cli.add_flag("--demo", result.demo, "The engine demonstration scene instead of the game");
    cli.add_option("--autoplay", result.autoplay,
                   "A bot plays N levels through the real taps and prints \"N passed, N failed\"")
        ->check(CLI::Range(1, kMaxAutoplayLevels))
        // The bot plays the game; the demonstration would run on without it, for ever.
        ->excludes(demo)
        ->excludes(replay);
    // Added here because demo is declared after record and replay. A replay brings its own inputs,
    // so it cannot be combined with a script either.
    record->excludes(demo);
    replay->excludes(demo)->excludes(play);
    cli.add_flag("--quick-taps", result.quickTaps,
                 "Scripted runs (--play, --autoplay) remember a tap on a moving bottle, as the "
                 "Quick taps option does; without it their taps stay exact");
    try {
        cli.parse(argc, argv);
        if (!size.empty()) {
            std::smatch m;
            // regex_match needs the whole text to fit: 540x960 gives 540 and 960, while 5x960 or
            // 540x960px is refused. At most five digits a side keeps each value at 99999 or less,
            // so std::stoi cannot overflow.
            static const std::regex pattern(R"((\d{2,5})x(\d{2,5}))");
            if (!std::regex_match(size, m, pattern)) {
                // Thrown inside the try, so it takes the same path as CLI11's own errors.
                throw CLI::ValidationError("--size",
                                           "expected WxH such as 540x960, got '" + size + "'");
            }
            result.width = std::stoi(m[1]);
            result.height = std::stoi(m[2]);
            result.sizeGiven = true;
        }
        // IsMember has already refused other words, so no match here means --ads was not given and
        // the field stays unset.
        if (ads == "always")
            result.ads = AdsReadiness::Always;
        if (ads == "never")
            result.ads = AdsReadiness::Never;
        if (ads == "random")
            result.ads = AdsReadiness::Random;
        // The bot plays levels, not adverts: test adverts would only cover the board.
        if (result.autoplay > 0 && !result.ads)
            result.ads = AdsReadiness::Never;
    } catch (const CLI::CallForHelp&) {
        // Help and version requests derive from ParseError in CLI11, so their handlers must stand
        // before the general one, or they would end as errors with code 2.
        std::cout << cli.help();
        exitCode = 0;
        return std::nullopt;
    } catch (const CLI::CallForVersion& e) {
        std::cout << e.what() << '\n';
        exitCode = 0;
        return std::nullopt;
    } catch (const CLI::ParseError& e) {
        std::string what = e.what();
        // Line breaks become spaces so that the report stays on one line, such as: decant: --size:
        // expected WxH such as 540x960, got '5x5' (see --help).
        for (char& c : what) {
            if (c == '\n')
                c = ' ';
        }
        std::cerr << "decant: " << what << " (see --help)\n";
        exitCode = 2;
        return std::nullopt;
    }
    return result;
}

}  // namespace decant
