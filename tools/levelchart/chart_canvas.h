#pragma once

#include <cstdint>
#include <string>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace decant::levelchart {

struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 255;
};

// An RGBA picture drawn in software: lines, dots, rectangles and text, written out as PNG.
// Coordinates are pixels from the top left.
class ChartCanvas {
public:
    ChartCanvas(int width, int height, Rgba background);
    ~ChartCanvas();
    ChartCanvas(const ChartCanvas&) = delete;
    ChartCanvas& operator=(const ChartCanvas&) = delete;

    int Width() const { return m_width; }
    int Height() const { return m_height; }

    void FillRect(int x, int y, int w, int h, Rgba color);
    // Anti-aliased line of the given width.
    void Line(double x0, double y0, double x1, double y1, double width, Rgba color);
    void Dot(double x, double y, double radius, Rgba color);

    // False when the font cannot be opened; text is then left out.
    bool LoadFont(const std::string& path);
    enum class Align { Left, Center, Right };
    // `y` is the top of the text; `rotated` turns it a quarter counter-clockwise around (x, y).
    void Text(const std::string& text, int x, int y, int size, Rgba color,
              Align align = Align::Left, bool rotated = false);

    bool SavePng(const std::string& path) const;

private:
    void Blend(int x, int y, Rgba color, double coverage);
    TTF_Font* Font(int size);

    int m_width;
    int m_height;
    std::vector<uint8_t> m_pixels;  // RGBA rows
    std::string m_fontPath;
    std::vector<std::pair<int, TTF_Font*>> m_fonts;
};

}  // namespace decant::levelchart
