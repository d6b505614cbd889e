#pragma once

#include <vector>

#include "puzzle/puzzle_types.h"
#include "levelchart/chart_canvas.h"

namespace decant::levelchart {

// The measures of one ordinary level that the chart plots.
struct LevelPoint {
    int length = 0;           // moves of the solver's solution
    double deadEndShare = 0;  // of the first moves
    int colors = 0;
    PlayType playType = PlayType::Default;
};

// Two panels over the level number: solution length above, dead-end share below, each level a
// dot coloured by its play type and a running mean through them.
void DrawDifficultyChart(const std::vector<LevelPoint>& levels, ChartCanvas& canvas);

// Centred running mean over `window` levels (shorter at the ends).
std::vector<double> RunningMean(const std::vector<double>& values, int window);

}  // namespace decant::levelchart
