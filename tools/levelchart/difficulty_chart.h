#pragma once

#include <cstdint>
#include <vector>

#include "levelchart/chart_canvas.h"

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
};

// Four panels over the level number: solution length, dead-end share of the first moves and
// states searched, each level a dot coloured by its kind with a running mean through them; and
// the colours and bottles of each level.
void DrawDifficultyChart(const std::vector<LevelPoint>& levels, ChartCanvas& canvas);

// Centred running mean over `window` levels (shorter at the ends).
std::vector<double> RunningMean(const std::vector<double>& values, int window);

}  // namespace decant::levelchart
