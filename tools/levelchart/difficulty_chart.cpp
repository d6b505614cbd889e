#include "levelchart/difficulty_chart.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace decant::levelchart {

namespace {

constexpr Rgba kInk{40, 44, 52};
constexpr Rgba kGrid{225, 228, 234};
constexpr Rgba kStageLine{200, 205, 214};
constexpr Rgba kMean{20, 24, 32};
constexpr int kMeanWindow = 15;

Rgba PlayColor(PlayType type) {
    switch (type) {
        case PlayType::HideColor:
            return {156, 81, 182};
        case PlayType::Lock:
            return {230, 126, 34};
        case PlayType::Tap:
            return {39, 174, 96};
        case PlayType::Default:
            break;
    }
    return {52, 120, 210};
}

struct Panel {
    int left, top, width, height;
    double yMax;

    double X(double level, int count) const {
        return left + (count > 1 ? (level - 1) / (count - 1) : 0.5) * width;
    }
    double Y(double value) const { return top + height - value / yMax * height; }
};

std::string Percent(double share) {
    return std::to_string(static_cast<int>(std::lround(share * 100))) + "%";
}

void DrawFrame(ChartCanvas& canvas, const Panel& panel, int count, double yStep, bool percent,
               const std::string& yLabel) {
    for (double v = 0; v <= panel.yMax + 1e-9; v += yStep) {
        const int y = static_cast<int>(std::lround(panel.Y(v)));
        canvas.FillRect(panel.left, y, panel.width, 1, kGrid);
        const std::string label = percent ? Percent(v) : std::to_string(static_cast<int>(v));
        canvas.Text(label, panel.left - 10, y - 9, 16, kInk, ChartCanvas::Align::Right);
    }
    for (int level = 50; level <= count; level += 50) {
        const int x = static_cast<int>(std::lround(panel.X(level, count)));
        canvas.FillRect(x, panel.top + panel.height, 1, 6, kInk);
        canvas.Text(std::to_string(level), x, panel.top + panel.height + 8, 16, kInk,
                    ChartCanvas::Align::Center);
    }
    canvas.FillRect(panel.left, panel.top + panel.height, panel.width, 2, kInk);
    canvas.FillRect(panel.left - 1, panel.top, 2, panel.height + 1, kInk);
    canvas.Text(yLabel, panel.left - 84, panel.top + panel.height / 2, 18, kInk,
                ChartCanvas::Align::Center, true);
}

void DrawSeries(ChartCanvas& canvas, const Panel& panel, const std::vector<LevelPoint>& levels,
                const std::vector<double>& values) {
    const int count = static_cast<int>(levels.size());
    for (int i = 0; i < count; ++i) {
        Rgba color = PlayColor(levels[i].playType);
        color.a = 190;
        canvas.Dot(panel.X(i + 1, count), panel.Y(values[i]), 2.6, color);
    }
    const auto mean = RunningMean(values, kMeanWindow);
    for (int i = 1; i < count; ++i) {
        canvas.Line(panel.X(i, count), panel.Y(mean[i - 1]), panel.X(i + 1, count),
                    panel.Y(mean[i]), 2.5, kMean);
    }
}

}  // namespace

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

void DrawDifficultyChart(const std::vector<LevelPoint>& levels, ChartCanvas& canvas) {
    const int count = static_cast<int>(levels.size());
    const int left = 110, right = 40;
    const int width = canvas.Width() - left - right;

    std::vector<double> lengths, shares;
    int longest = 0;
    double mostDeadEnds = 0;
    for (const auto& level : levels) {
        lengths.push_back(level.length);
        shares.push_back(level.deadEndShare);
        longest = std::max(longest, level.length);
        mostDeadEnds = std::max(mostDeadEnds, level.deadEndShare);
    }
    const Panel lengthPanel{left, 110, width, 470, std::ceil((longest + 1) / 5.0) * 5};
    const Panel sharePanel{left, 670, width, 240,
                           std::max(0.1, std::ceil(mostDeadEnds * 10 - 1e-9) / 10)};

    canvas.Text("Ordinary levels: solution length and dead-end share of the first moves", left, 20,
                26, kInk);
    canvas.Text(
        "each dot is a level (solver's shortest solution); the dark line is the mean over " +
            std::to_string(kMeanWindow) + " levels; numbers above the plot are colour counts",
        left, 56, 16, kInk);

    // Colour-count stages, marked where the count changes.
    int shown = -1;
    for (int i = 0; i < count; ++i) {
        if (levels[i].playType != PlayType::Default && levels[i].playType != PlayType::HideColor)
            continue;
        if (levels[i].colors <= shown)
            continue;
        shown = levels[i].colors;
        const int x = static_cast<int>(std::lround(lengthPanel.X(i + 1, count)));
        canvas.FillRect(x, lengthPanel.top, 1, lengthPanel.height, kStageLine);
        canvas.Text(std::to_string(shown), x + 3, lengthPanel.top - 22, 15, kInk);
    }

    DrawFrame(canvas, lengthPanel, count, 5, false, "solution length (moves)");
    DrawSeries(canvas, lengthPanel, levels, lengths);
    DrawFrame(canvas, sharePanel, count, sharePanel.yMax <= 0.2 ? 0.05 : 0.1, true,
              "dead-end first moves");
    DrawSeries(canvas, sharePanel, levels, shares);
    canvas.Text("level number", left + width / 2, sharePanel.top + sharePanel.height + 34, 18, kInk,
                ChartCanvas::Align::Center);

    // Legend.
    int x = left + width - 560;
    const int y = lengthPanel.top + 12;
    canvas.FillRect(x - 12, y - 8, 572, 34, {255, 255, 255, 230});
    for (auto [type, label] : {std::pair{PlayType::Default, "plain"},
                               {PlayType::HideColor, "hidden colours"},
                               {PlayType::Lock, "lock"},
                               {PlayType::Tap, "wall and taps"}}) {
        canvas.Dot(x + 6, y + 9, 6, PlayColor(type));
        canvas.Text(label, x + 18, y - 1, 16, kInk);
        x += 140;
    }
}

}  // namespace decant::levelchart
