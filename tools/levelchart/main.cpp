// levelchart: solves every ordinary level of the level database and draws the difficulty chart.
//
//   levelchart [--db FILE] [--out FILE] [--font FILE] [--threads N] [--levels 1,10,...] [--csv
//   FILE]

#include <CLI/CLI.hpp>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/file_io.h"
#include "levelchart/difficulty_chart.h"
#include "levelgen/level_deal.h"
#include "puzzle/puzzle_database.h"
#include "puzzle/solver.h"

// Loads the database, lets worker threads fill one LevelPoint per level, and only after they have
// joined draws the PNG, prints the figures and writes the optional CSV. It returns 2 when the
// database cannot be read or parsed or an output cannot be written, and 1 when a level stayed
// unsolved. A font that fails to load only costs the labels.
int main(int argc, char** argv) {
    CLI::App app{"Draws the difficulty chart of the ordinary levels."};
    std::string db = "assets/data/PuzzleDatabase.json";
    std::string out = "docs/difficulty.png";
    std::string font = DECANT_CHART_FONT;
    // hardware_concurrency may return 0 when the count is unknown, so the floor of 1 keeps the
    // default usable.
    int threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    app.add_option("--db", db, "level database")->capture_default_str();
    app.add_option("--out", out, "PNG to write")->capture_default_str();
    app.add_option("--font", font, "font for the labels")->capture_default_str();
    app.add_option("--threads", threads, "worker threads")->check(CLI::PositiveNumber);
    std::vector<int> shown = {1, 10, 30, 100, 150, 300, 450, 600};
    std::string csv;
    app.add_option("--levels", shown, "level numbers whose figures are printed")
        ->delimiter(',')
        ->capture_default_str();
    app.add_option("--csv", csv, "also write every level's figures to this file");
    // The macro returns from main on --help or a bad option, before anything is read or written.
    CLI11_PARSE(app, argc, argv);

    auto text = engine::ReadWholeFile(db);
    if (!text) {
        std::cerr << "levelchart: " << db << " cannot be read\n";
        return 2;
    }
    decant::PuzzleDatabase database;
    // Parsing and conversion both throw types derived from json::exception, so one handler covers
    // broken syntax and fields that are absent or of the wrong type.
    try {
        database = nlohmann::json::parse(*text).get<decant::PuzzleDatabase>();
    } catch (const nlohmann::json::exception& e) {
        std::cerr << "levelchart: " << db << ": " << e.what() << "\n";
        return 2;
    }

    const auto& levels = database.LevelData;
    // Sized before the threads start: a worker writes only the slot of the index it claimed, so
    // the vector needs no lock and its order does not depend on timing.
    std::vector<decant::levelchart::LevelPoint> points(levels.size());
    std::atomic<size_t> next{0};
    std::atomic<int> failures{0};
    std::atomic<int> unproved{0};
    auto work = [&] {
        // The atomic increment hands each index to exactly one thread, so a slow level does not
        // hold up the rest. Each thread overshoots once before it stops: with 3 levels and 2
        // threads the counter ends at 5.
        for (size_t i = next++; i < levels.size(); i = next++) {
            const decant::Solver solver(levels[i]);
            const auto solution = solver.Solve();
            if (!solution.solved())
                ++failures;
            using decant::levelchart::LevelKind;
            const auto& level = levels[i];
            // The order of the tests decides overlaps. Locks come first because a lock level also
            // has the wall and would otherwise count as Tap; a wall board with hidden colours
            // counts as Tap, not HideColor.
            const LevelKind kind = decant::levelgen::LockCount(level) > 0 ? LevelKind::Lock
                                   : level.hasDividingWall                ? LevelKind::Tap
                                   : level.playType == decant::PlayType::HideColor
                                       ? LevelKind::HideColor
                                       : LevelKind::Plain;
            points[i] = {solution.length(),       solver.AnalyseFirstMoves().DeadEndShare(),
                         solution.statesExplored, decant::levelgen::ColorCount(level),
                         level.BottleCount(),     kind,
                         level.hardMark};
            // An answer that is not proved shortest is only counted and reported at the end;
            // unlike a failure it does not stop the run.
            if (!solution.shortest)
                ++unproved;
        }
    };
    std::vector<std::thread> pool;
    // Starts at 1 because the main thread runs the same work below; with --threads 1 no extra
    // thread is made.
    for (int t = 1; t < threads; ++t)
        pool.emplace_back(work);
    work();
    // The joins must come before points and the counters are used below: they guarantee that the
    // workers have finished and that their writes are visible here.
    for (auto& thread : pool)
        thread.join();
    // Stops before drawing, so an unsolved level never enters the chart or the averages.
    if (failures > 0) {
        std::cerr << "levelchart: " << failures << " levels could not be solved\n";
        return 1;
    }

    decant::levelchart::ChartCanvas canvas(1600, 1470, {255, 255, 255});
    if (!canvas.LoadFont(font))
        std::cerr << "levelchart: cannot open " << font << "; no labels\n";
    decant::levelchart::DrawDifficultyChart(points, canvas);
    if (!canvas.SavePng(out)) {
        std::cerr << "levelchart: cannot write " << out << "\n";
        return 2;
    }

    // What a reviewer of the curve looks for: the steepest rise of the running mean and the
    // longest stretch over which it barely moves.
    std::vector<double> lengths;
    for (const auto& p : points)
        lengths.push_back(p.length);
    const auto mean = decant::levelchart::RunningMean(lengths, 15);
    double steepest = 0;
    size_t steepestAt = 0;
    // Each mean is compared with the one ten levels earlier, so the first pair is levels 1 and 11.
    // The level reported is the end of the rise; ties keep the earliest, and a mean that never
    // rises leaves 0 at level 1.
    for (size_t i = 10; i < mean.size(); ++i) {
        if (mean[i] - mean[i - 10] > steepest) {
            steepest = mean[i] - mean[i - 10];
            steepestAt = i;
        }
    }
    std::cout << "wrote " << out << ": " << points.size() << " levels; steepest rise of the mean "
              << steepest << " moves over 10 levels, at level " << steepestAt + 1 << "\n";
    std::cout << "level  colours  bottles  length  dead-end share  states\n";
    for (int number : shown) {
        // Numbers outside the database are skipped silently, which lets the default list serve a
        // shorter database.
        if (number < 1 || number > static_cast<int>(points.size()))
            continue;
        const auto& p = points[static_cast<size_t>(number - 1)];
        std::printf("%5d  %7d  %7d  %6d  %13.0f%%  %6lld\n", number, p.colors, p.bottles, p.length,
                    p.deadEndShare * 100, static_cast<long long>(p.states));
    }
    // The figures the content plan's climb is judged by.
    std::printf("means of the 15 levels up to  length  dead-end share  states\n");
    for (int number : shown) {
        // Below 15 the window would not be full, so levels 1 and 10 of the default list appear in
        // the first table but not in this one.
        if (number < 15 || number > static_cast<int>(points.size()))
            continue;
        const auto m = decant::levelchart::MeansUpTo(points, number, 15);
        std::printf("%28d  %6.1f  %13.1f%%  %6.0f\n", number, m.length, m.deadEndShare * 100,
                    m.states);
    }
    int hard = 0, veryHard = 0, hardPast150 = 0, veryHardPast150 = 0;
    size_t longestAt = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        // The index counts from zero, so 150 is level 151 and level 150 itself is not past the
        // mark.
        const bool past150 = i >= 150;
        hard += points[i].mark == decant::HardMark::Hard ? 1 : 0;
        veryHard += points[i].mark == decant::HardMark::VeryHard ? 1 : 0;
        hardPast150 += past150 && points[i].mark == decant::HardMark::Hard ? 1 : 0;
        veryHardPast150 += past150 && points[i].mark == decant::HardMark::VeryHard ? 1 : 0;
        if (points[i].length > points[longestAt].length)
            longestAt = i;
    }
    const double all = static_cast<double>(points.size());
    // The floor of 1 keeps the divisor positive for 150 levels or fewer, where the counts past 150
    // are zero anyway. With 600 levels, 9 hard ones past 150 give 100 * 9 / 450 = 2.0%.
    const double past = std::max(1.0, all - 150);
    std::printf("marked hard %d (%.1f%%, %.1f%% past level 150), very hard %d (%.1f%%, %.1f%%)\n",
                hard, 100 * hard / all, 100 * hardPast150 / past, veryHard, 100 * veryHard / all,
                100 * veryHardPast150 / past);
    std::printf("longest solution %d moves (level %zu); %d solutions not proved shortest\n",
                points[longestAt].length, longestAt + 1, unproved.load());
    if (!csv.empty()) {
        std::ofstream file(csv);
        file << "level,colours,bottles,length,deadEndShare,states,kind,mark\n";
        for (size_t i = 0; i < points.size(); ++i) {
            const auto& p = points[i];
            // Kind and mark go out as their enum numbers (Plain 0, HideColor 1, Tap 2, Lock 3), so
            // reordering LevelKind changes what the column means. The dead-end share is a fraction
            // here, not the percentage printed above.
            file << i + 1 << ',' << p.colors << ',' << p.bottles << ',' << p.length << ','
                 << p.deadEndShare << ',' << p.states << ',' << static_cast<int>(p.kind) << ','
                 << static_cast<int>(p.mark) << '\n';
        }
        // A file that failed to open is caught here too, since writes to a failed stream do
        // nothing and leave it failed.
        if (!file) {
            std::cerr << "levelchart: cannot write " << csv << "\n";
            return 2;
        }
    }
    return 0;
}
