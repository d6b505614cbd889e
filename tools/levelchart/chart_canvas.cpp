/*
 * Keeps the picture as RGBA bytes in memory and draws by way of Blend, which clips to the canvas
 * and mixes a colour in by coverage. Rectangles, lines and glyphs differ in how they work out that
 * coverage. Fonts are opened on demand from the path LoadFont has accepted, one per size, and stay
 * open until the destructor runs.
 */
#include "levelchart/chart_canvas.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

namespace decant::levelchart {

ChartCanvas::ChartCanvas(int width, int height, Rgba background)
    : m_width(width), m_height(height), m_pixels(size_t(width) * size_t(height) * 4) {
    FillRect(0, 0, width, height, background);
}

ChartCanvas::~ChartCanvas() {
    // Fonts have to be closed before TTF_Quit. The path is set only once LoadFont has succeeded,
    // so it also tells whether a TTF_Init is left to balance.
    for (auto& [size, font] : m_fonts)
        TTF_CloseFont(font);
    if (!m_fontPath.empty())
        TTF_Quit();
}

void ChartCanvas::Blend(int x, int y, Rgba color, double coverage) {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height || coverage <= 0)
        return;
    // Coverage above 1 is cut here, so callers may pass it unclamped. An opaque colour at coverage
    // 0.5 takes a channel of 100 halfway towards 200, to 150.
    const double alpha = std::min(1.0, coverage) * color.a / 255.0;
    uint8_t* p = &m_pixels[(size_t(y) * size_t(m_width) + size_t(x)) * 4];
    p[0] = static_cast<uint8_t>(std::lround(p[0] + (color.r - p[0]) * alpha));
    p[1] = static_cast<uint8_t>(std::lround(p[1] + (color.g - p[1]) * alpha));
    p[2] = static_cast<uint8_t>(std::lround(p[2] + (color.b - p[2]) * alpha));
    p[3] = 255;
}

void ChartCanvas::FillRect(int x, int y, int w, int h, Rgba color) {
    for (int j = std::max(0, y); j < std::min(m_height, y + h); ++j) {
        for (int i = std::max(0, x); i < std::min(m_width, x + w); ++i)
            Blend(i, j, color, 1);
    }
}

void ChartCanvas::Line(double x0, double y0, double x1, double y1, double width, Rgba color) {
    // Coverage from the distance of each pixel centre to the segment, over its bounding box.
    const double half = width / 2;
    const int left = static_cast<int>(std::floor(std::min(x0, x1) - half - 1));
    const int right = static_cast<int>(std::ceil(std::max(x0, x1) + half + 1));
    const int top = static_cast<int>(std::floor(std::min(y0, y1) - half - 1));
    const int bottom = static_cast<int>(std::ceil(std::max(y0, y1) + half + 1));
    const double dx = x1 - x0, dy = y1 - y0;
    const double length2 = dx * dx + dy * dy;
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            const double px = x + 0.5, py = y + 0.5;
            // t is the nearest point along the segment, and clamping it gives round ends. A
            // segment without length would divide by zero; t stays 0 instead, which yields the
            // disc that Dot relies on.
            double t = length2 > 0 ? ((px - x0) * dx + (py - y0) * dy) / length2 : 0;
            t = std::clamp(t, 0.0, 1.0);
            const double distance = std::hypot(px - (x0 + t * dx), py - (y0 + t * dy));
            // For width 2 this is 1.5 minus the distance: full at 0.5, half at 1, nothing from 1.5
            // on, so the edge fades over one pixel.
            Blend(x, y, color, half + 0.5 - distance);
        }
    }
}

void ChartCanvas::Dot(double x, double y, double radius, Rgba color) {
    Line(x, y, x, y, 2 * radius, color);
}

bool ChartCanvas::LoadFont(const std::string& path) {
    if (TTF_Init() != 0)
        return false;
    TTF_Font* probe = TTF_OpenFont(path.c_str(), 12);
    if (!probe) {
        TTF_Quit();
        return false;
    }
    m_fonts.emplace_back(12, probe);
    m_fontPath = path;
    return true;
}

TTF_Font* ChartCanvas::Font(int size) {
    for (auto& [s, font] : m_fonts) {
        if (s == size)
            return font;
    }
    if (m_fontPath.empty())
        return nullptr;
    TTF_Font* font = TTF_OpenFont(m_fontPath.c_str(), size);
    if (font)
        m_fonts.emplace_back(size, font);
    return font;
}

void ChartCanvas::Text(const std::string& text, int x, int y, int size, Rgba color, Align align,
                       bool rotated) {
    TTF_Font* font = Font(size);
    if (!font || text.empty())
        return;
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, text.c_str(), {255, 255, 255, 255});
    if (!rendered)
        return;
    // RGBA32 puts the bytes in the order R, G, B, A on any endianness, so byte 3 below is the
    // alpha. Only that alpha is used; the colour comes from Blend.
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!surface)
        return;
    const int w = surface->w, h = surface->h;
    const int offset = align == Align::Left ? 0 : align == Align::Center ? w / 2 : w;
    const auto* pixels = static_cast<const uint8_t*>(surface->pixels);
    for (int j = 0; j < h; ++j) {
        for (int i = 0; i < w; ++i) {
            const uint8_t alpha = pixels[size_t(j) * size_t(surface->pitch) + size_t(i) * 4 + 3];
            if (alpha == 0)
                continue;
            const int along = i - offset;
            // When rotated, a step right in the text goes up the canvas. Centred text 60 wide has
            // offset 30, so its first column lands at y + 30 and later ones climb.
            const int px = rotated ? x + j : x + along;
            const int py = rotated ? y - along : y + j;
            Blend(px, py, color, alpha / 255.0);
        }
    }
    SDL_FreeSurface(surface);
}

bool ChartCanvas::SavePng(const std::string& path) const {
    // The surface borrows m_pixels, so freeing it leaves the buffer intact.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(m_pixels.data()), m_width, m_height,
                                           32, m_width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface)
        return false;
    const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace decant::levelchart
