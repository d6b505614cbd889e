/*
 * Draws a chart of how hard a list of levels is: four stacked panels over one level axis, for
 * solution length, dead-end share, searched states, and the counts of colours and bottles.
 * DrawDifficultyChart first gathers each figure into a vector of its own together with the largest
 * value, then sizes the panels from those maxima. Panel turns a level number, counted from 1, and
 * a value into pixels. Each frame is drawn before its data, so that dots and lines lie over the
 * grid. RunningMean smooths the dot panels, while MeansUpTo draws nothing and averages the levels
 * that end at a given one.
 */
#include "levelchart/difficulty_chart.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

namespace decant::levelchart {

namespace {

constexpr Rgba kInk{40, 44, 52};
constexpr Rgba kGrid{225, 228, 234};
constexpr Rgba kMean{20, 24, 32};
constexpr Rgba kColorsLine{192, 57, 43};
constexpr Rgba kBottlesLine{52, 120, 210};
constexpr int kMeanWindow = 15;
constexpr Rgba kHardRing{230, 126, 34};
constexpr Rgba kVeryHardRing{192, 57, 43};

// Plain leaves the switch and takes the blue at the end, which also serves a value that matches no
// case.
Rgba KindColor(LevelKind kind) {
    switch (kind) {
        case LevelKind::HideColor:
            return {156, 81, 182};
        case LevelKind::Lock:
            return {230, 126, 34};
        case LevelKind::Tap:
            return {39, 174, 96};
        case LevelKind::Plain:
            break;
    }
    return {52, 120, 210};
}

// Maps data to pixels inside one rectangle, with yMin on its bottom edge. yMax must be above yMin,
// as Y divides by their difference.
struct Panel {
    int left, top, width, height;
    double yMin, yMax;

    // Level 1 lies on the left edge and the last level on the right; a single level goes to the
    // middle, which also avoids dividing by zero. With left 100, width 800 and 5 levels, level 3
    // lands at 100 + 2 / 4 * 800 = 500. Fractions of a level are allowed, and DrawSteps uses them.
    double X(double level, int count) const {
        return left + (count > 1 ? (level - 1) / (count - 1) : 0.5) * width;
    }
    // Pixels grow downwards, so the value is taken off the bottom edge. With top 150, height 360
    // and a range of 0 to 60, 15 lands at 510 - 90 = 420.
    double Y(double value) const { return top + height - (value - yMin) / (yMax - yMin) * height; }
};

std::string Percent(double share) {
    return std::to_string(static_cast<int>(std::lround(share * 100))) + "%";
}

void DrawFrame(ChartCanvas& canvas, const Panel& panel, int count, double yStep,
               const std::function<std::string(double)>& label, const std::string& title) {
    // Adding 0.1 or 0.05 repeatedly drifts a little, and the small slack keeps the top grid line
    // from being lost to it.
    for (double v = panel.yMin; v <= panel.yMax + 1e-9; v += yStep) {
        const int y = static_cast<int>(std::lround(panel.Y(v)));
        canvas.FillRect(panel.left, y, panel.width, 1, kGrid);
        canvas.Text(label(v), panel.left - 10, y - 9, 16, kInk, ChartCanvas::Align::Right);
    }
    for (int level = 50; level <= count; level += 50) {
        const int x = static_cast<int>(std::lround(panel.X(level, count)));
        canvas.FillRect(x, panel.top, 1, panel.height, kGrid);
        canvas.FillRect(x, panel.top + panel.height, 1, 6, kInk);
        canvas.Text(std::to_string(level), x, panel.top + panel.height + 8, 15, kInk,
                    ChartCanvas::Align::Center);
    }
    canvas.FillRect(panel.left, panel.top + panel.height, panel.width, 2, kInk);
    canvas.FillRect(panel.left - 1, panel.top, 2, panel.height + 1, kInk);
    canvas.Text(title, panel.left + 8, panel.top - 24, 18, kInk);
}

// `values` runs parallel to `levels` and needs the same length; index i is level i + 1.
void DrawSeries(ChartCanvas& canvas, const Panel& panel, const std::vector<LevelPoint>& levels,
                const std::vector<double>& values) {
    const int count = static_cast<int>(levels.size());
    for (int i = 0; i < count; ++i) {
        Rgba color = KindColor(levels[i].kind);
        color.a = levels[i].kind == LevelKind::Plain ? 150 : 230;
        const double x = panel.X(i + 1, count), y = panel.Y(values[i]);
        // A ring is made of two dots: the coloured one, then a white one that leaves its outer 1.8
        // pixels. The kind's dot follows last, since it would be covered otherwise.
        if (levels[i].mark != HardMark::None) {
            canvas.Dot(x, y, 5.2, levels[i].mark == HardMark::VeryHard ? kVeryHardRing : kHardRing);
            canvas.Dot(x, y, 3.4, {255, 255, 255});
        }
        canvas.Dot(x, y, levels[i].kind == LevelKind::Plain ? 2.4 : 3.2, color);
    }
    // Drawn after all the dots so that it stays visible. Entry i - 1 of the mean belongs to level
    // i, which is why X and the index differ by one; a single level gives no line.
    const auto mean = RunningMean(values, kMeanWindow);
    for (int i = 1; i < count; ++i) {
        canvas.Line(panel.X(i, count), panel.Y(mean[i - 1]), panel.X(i + 1, count),
                    panel.Y(mean[i]), 2.5, kMean);
    }
}

// A line that holds each level's value across its width: counts change in steps.
void DrawSteps(ChartCanvas& canvas, const Panel& panel, const std::vector<double>& values,
               Rgba color) {
    const int count = static_cast<int>(values.size());
    for (int i = 0; i < count; ++i) {
        // A level spans half a step to either side of its position. The first and last would stick
        // out of the panel by that half, so their ends are cut at its edges.
        const double x0 = panel.X(i + 0.5, count), x1 = panel.X(i + 1.5, count);
        canvas.Line(std::max<double>(panel.left, x0), panel.Y(values[i]),
                    std::min<double>(panel.left + panel.width, x1), panel.Y(values[i]), 2, color);
        // The values are whole counts, so comparing them exactly is sound. The riser stands on the
        // border shared by the two levels.
        if (i > 0 && values[i] != values[i - 1]) {
            canvas.Line(x0, panel.Y(values[i - 1]), x0, panel.Y(values[i]), 1.2, color);
        }
    }
}

}  // namespace

// Centred mean with window / 2 neighbours on each side. Near the ends the window shrinks and the
// sum is divided by the entries really used: 2, 4, 9 with window 3 gives 3, 5, 6.5. An even window
// therefore covers one entry more than its number says.
std::vector<double> RunningMean(const std::vector<double>& values, int window) {
    std::vector<double> mean(values.size());
    const int n = static_cast<int>(values.size());
    const int half = window / 2;
    for (int i = 0; i < n; ++i) {
        const int from = std::max(0, i - half), to = std::min(n - 1, i + half);
        double sum = 0;
        for (int j = from; j <= to; ++j)
            sum += values[j];
        mean[i] = sum / (to - from + 1);
    }
    return mean;
}

// `last` is a level number counted from 1 and included, so it serves directly as the exclusive end
// index. With last 20 and window 15 the loop covers indexes 5 to 19, levels 6 to 20. A `last`
// beyond the list is cut to its end first, and the window is counted back from there.
TrailingMeans MeansUpTo(const std::vector<LevelPoint>& levels, int last, int window) {
    TrailingMeans means;
    const int to = std::min(last, static_cast<int>(levels.size()));
    const int from = std::max(0, to - window);
    // An empty list, or a `last` or window of zero or less, returns the default means and keeps
    // the division below from meeting zero.
    if (to <= from)
        return means;
    for (int i = from; i < to; ++i) {
        means.length += levels[i].length;
        means.deadEndShare += levels[i].deadEndShare;
        means.states += static_cast<double>(levels[i].states);
    }
    const double n = to - from;
    return {means.length / n, means.deadEndShare / n, means.states / n};
}

void DrawDifficultyChart(const std::vector<LevelPoint>& levels, ChartCanvas& canvas) {
    const int count = static_cast<int>(levels.size());
    const int left = 100, right = 40;
    const int width = canvas.Width() - left - right;

    std::vector<double> lengths, shares, states, colors, bottles;
    // States and bottles start at 1 so that their panels keep a range above zero even with no
    // levels.
    double longest = 0, mostDeadEnds = 0, mostStates = 1, mostBottles = 1;
    for (const auto& level : levels) {
        lengths.push_back(level.length);
        shares.push_back(level.deadEndShare);
        // The added 1 keeps a level with no searched states at 0 on the log scale; 999 states give
        // 3.
        states.push_back(std::log10(1.0 + double(level.states)));
        colors.push_back(level.colors);
        bottles.push_back(level.bottles);
        longest = std::max(longest, double(level.length));
        mostDeadEnds = std::max(mostDeadEnds, level.deadEndShare);
        mostStates = std::max(mostStates, states.back());
        mostBottles = std::max(mostBottles, double(level.bottles));
    }
    // The extra 1 leaves room above the longest solution and a range above zero: 29 gives a top of
    // 30, while 30 gives 40.
    const Panel lengthPanel{left, 150, width, 360, 0, std::ceil((longest + 1) / 10.0) * 10};
    // Rounded up to the next tenth and at least 0.1, so 0.34 gives 0.4. The small amount taken off
    // stops a share that is already a full tenth from gaining another through floating-point
    // error.
    const Panel sharePanel{left, 580, width,
                           220,  0,   std::max(0.1, std::ceil(mostDeadEnds * 10 - 1e-9) / 10)};
    const Panel statesPanel{left, 870, width, 220, 0, std::ceil(mostStates)};
    // Rounded up to an even number to match the grid step of 2, so 7 bottles give a top of 8.
    const Panel countPanel{left, 1160, width, 240, 0, std::ceil(mostBottles / 2) * 2};

    canvas.Text("Ordinary levels as the solver sees them", left, 20, 28, kInk);
    canvas.Text("each dot is a level, coloured by its kind; the dark line is the mean over " +
                    std::to_string(kMeanWindow) + " levels",
                left, 60, 16, kInk);

    // Legend.
    int x = left;
    const int y = 92;
    // Both legend loops advance the same x, so the rings continue the row after the kinds.
    for (auto [kind, label] : {std::pair{LevelKind::Plain, "plain"},
                               {LevelKind::HideColor, "hidden colours"},
                               {LevelKind::Tap, "wall and taps"},
                               {LevelKind::Lock, "lock below a tap"}}) {
        canvas.Dot(x + 6, y + 9, 6, KindColor(kind));
        canvas.Text(label, x + 18, y - 1, 16, kInk);
        x += 190;
    }
    for (auto [ring, label] :
         {std::pair{kHardRing, "marked hard"}, {kVeryHardRing, "marked very hard"}}) {
        canvas.Dot(x + 6, y + 9, 7, ring);
        canvas.Dot(x + 6, y + 9, 4.5, {255, 255, 255});
        canvas.Text(label, x + 18, y - 1, 16, kInk);
        x += 190;
    }

    DrawFrame(
        canvas, lengthPanel, count, 10,
        [](double v) { return std::to_string(static_cast<int>(v)); }, "solution length (moves)");
    DrawSeries(canvas, lengthPanel, levels, lengths);
    // A low range gets the finer step, so that a panel reaching only 10% still has a line between
    // its ends.
    DrawFrame(canvas, sharePanel, count, sharePanel.yMax <= 0.2 ? 0.05 : 0.1, Percent,
              "dead-end share of the first moves");
    DrawSeries(canvas, sharePanel, levels, shares);
    DrawFrame(
        canvas, statesPanel, count, 1,
        [](double v) { return "1e" + std::to_string(static_cast<int>(v)); },
        "states searched for the solution (log scale)");
    DrawSeries(canvas, statesPanel, levels, states);

    DrawFrame(
        canvas, countPanel, count, 2, [](double v) { return std::to_string(static_cast<int>(v)); },
        "colours and bottles");
    // Colours come second and cover the bottles' line wherever both counts are equal.
    DrawSteps(canvas, countPanel, bottles, kBottlesLine);
    DrawSteps(canvas, countPanel, colors, kColorsLine);
    const int keyX = left + width - 300, keyY = countPanel.top + countPanel.height - 40;
    // An almost opaque backing, laid over the finished lines, keeps the key readable where they
    // pass behind it.
    canvas.FillRect(keyX - 10, keyY - 8, 300, 34, {255, 255, 255, 230});
    canvas.Line(keyX, keyY + 9, keyX + 30, keyY + 9, 3, kBottlesLine);
    canvas.Text("bottles", keyX + 38, keyY - 1, 16, kInk);
    canvas.Line(keyX + 140, keyY + 9, keyX + 170, keyY + 9, 3, kColorsLine);
    canvas.Text("colours", keyX + 178, keyY - 1, 16, kInk);

    canvas.Text("level number", left + width / 2, countPanel.top + countPanel.height + 34, 18, kInk,
                ChartCanvas::Align::Center);
}

}  // namespace decant::levelchart
