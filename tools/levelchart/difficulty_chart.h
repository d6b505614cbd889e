#pragma once

#include <cstdint>
#include <vector>

#include "levelchart/chart_canvas.h"
#include "puzzle/puzzle_types.h"

namespace decant::levelchart {

// What kind of special play a level has, as the chart colours it. Lock levels are wall boards
// with a locked bottle below a tap.
enum class LevelKind { Plain, HideColor, Tap, Lock };

// The measures of one ordinary level that the chart plots.
struct LevelPoint {
    int length = 0;           // moves of the solver's solution
    double deadEndShare = 0;  // of the first moves
    int64_t states = 0;       // states the solver searched for the solution
    int colors = 0;
    int bottles = 0;
    LevelKind kind = LevelKind::Plain;
    HardMark mark = HardMark::None;
};

// Four panels over the level number: solution length, dead-end share of the first moves and
// states searched, each level a dot coloured by its kind (ringed when marked hard or very hard)
// with a running mean through them; and the colours and bottles of each level.
void DrawDifficultyChart(const std::vector<LevelPoint>& levels, ChartCanvas& canvas);

// Centred running mean over `window` levels (shorter at the ends).
std::vector<double> RunningMean(const std::vector<double>& values, int window);

// The means over the `window` levels up to level number `last` (fewer when there are fewer).
struct TrailingMeans {
    double length = 0, deadEndShare = 0, states = 0;
};
TrailingMeans MeansUpTo(const std::vector<LevelPoint>& levels, int last, int window);

}  // namespace decant::levelchart
