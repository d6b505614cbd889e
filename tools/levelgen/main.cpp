// levelgen: writes the level lists, the challenge rewards and the cash tiers of the level database
// from a seed, keeping the file's hand-written members as they are.
//
//   levelgen [--seed S] [--out FILE] [--in FILE] [--plan FILE] [--threads N]

#include <CLI/CLI.hpp>
#include <algorithm>
#include <chrono>
#include <iostream>
#include <thread>

#include "engine/assets.h"
#include "engine/file_io.h"
#include "levelgen/content_plan.h"
#include "levelgen/database_json.h"

namespace {

// Gathers the totals of one list in a single pass and prints them as one line. An empty list
// prints nothing, as front() needs at least one level.
void Summarise(const char* what, const std::vector<decant::levelgen::GradedLevel>& levels) {
    if (levels.empty())
        return;
    int shortest = levels.front().Length(), longest = shortest, proved = 0;
    int64_t states = 0, mostStates = 0;
    for (const auto& level : levels) {
        shortest = std::min(shortest, level.Length());
        longest = std::max(longest, level.Length());
        // Counts the solutions the solver flagged as shortest; for the rest, the printed length is
        // just that of the solution found.
        proved += level.solution.shortest ? 1 : 0;
        states += level.solution.statesExplored;
        mostStates = std::max(mostStates, level.solution.statesExplored);
    }
    std::cout << what << ": " << levels.size() << " levels, solutions of " << shortest << " to "
              << longest << " moves (" << proved << " proved shortest), " << states
              << " states explored, at most " << mostStates << " for one level\n";
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Builds the level lists of the level database from a seed."};
    uint32_t seed = 0;
    std::string out = "assets/data/PuzzleDatabase.json";
    std::string in;
    std::string planFile = "tools/levelgen/content_plan.json";
    // hardware_concurrency may return 0 when the count is unknown, hence the floor of one worker.
    int threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    // The option is kept so that its count can later tell an explicit --seed 0 from no --seed at
    // all; the value alone could not.
    auto* seedOption = app.add_option("--seed", seed,
                                      "seed (default: the plan's, which built the committed file)");
    app.add_option("--out", out, "database to write")->capture_default_str();
    app.add_option("--in", in, "database whose other members are kept (default: --out)");
    app.add_option("--plan", planFile, "content plan")->capture_default_str();
    app.add_option("--threads", threads, "worker threads; the output does not depend on them")
        ->check(CLI::PositiveNumber);
    // On a parse error or --help this macro returns from main with the parser's exit code, so
    // nothing below runs.
    CLI11_PARSE(app, argc, argv);
    // Resolved only after parsing, so that the default follows the --out given: with --out b.json
    // alone, b.json is also the input and must already exist.
    if (in.empty())
        in = out;

    try {
        const auto plan = decant::levelgen::LoadContentPlan(planFile);
        if (seedOption->count() == 0)
            seed = plan.seed;
        // The input is read whole before the output is written, which lets both be the same file.
        auto existing = engine::ReadWholeFile(in);
        if (!existing) {
            std::cerr << "levelgen: " << in << " cannot be read; it holds the palette, skins and "
                      << "other hand-written members the levels go with\n";
            return 2;
        }
        const auto started = std::chrono::steady_clock::now();
        decant::levelgen::BuiltContent built;
        // The full text is built in memory first, so an exception thrown here skips the write
        // below. The built levels come back through the last argument, for the summaries.
        const std::string text =
            decant::levelgen::RegenerateDatabase(*existing, in, plan, seed, threads, &built);
        if (!engine::WriteFileAtomically(out, text)) {
            std::cerr << "levelgen: cannot write " << out << "\n";
            return 2;
        }
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        // Reached only once the database is written; the time printed at the end covers building
        // and writing, but not loading the plan or reading the input.
        Summarise("ordinary", built.ordinary);
        Summarise("sign-in challenges", built.challenges);
        Summarise("normal challenges", built.normalChallenges);
        std::cout << "wrote " << out << " (" << text.size() << " bytes) from seed " << seed
                  << " in " << seconds << " s\n";
    } catch (const engine::AssetError& e) {
        // Both kinds of exception exit with 2, like the read and write failures above, so a
        // calling script sees 0 only after a successful write or when the parser itself ends the
        // run that way.
        std::cerr << "levelgen: " << e.what() << "\n";
        return 2;
    } catch (const decant::levelgen::BuildError& e) {
        std::cerr << "levelgen: " << e.what() << "\n";
        return 2;
    }
    return 0;
}
