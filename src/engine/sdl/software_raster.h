#pragma once

#include <SDL.h>

#include <cstdint>
#include <span>

// Untextured triangles straight into a 32-bit surface, for SDL's software renderer.
//
// SDL 2.26 fills each translucent triangle through a scratch surface of its bounding box
// (an allocation, a fill and a blit, about a microsecond even for a sliver) and divides per
// pixel for vertex colours; a board frame has thousands of such triangles. This scanline filler
// blends in place, samples at pixel centres with sub-pixel vertices and shares edges with the
// top-left rule, so the triangles of one shape neither overlap nor leave gaps between them. Its
// edges step from row to row in fixed point (one division per edge, none per row): most rows
// are a few pixels wide, and their set-up used to cost more than their pixels.
namespace engine::raster {

// A locked 32-bit surface in SDL's ARGB8888 / XRGB8888 order; `clip` is in its pixels.
struct Target {
    uint32_t* pixels = nullptr;
    int pitch = 0;  // pixels per row
    int width = 0, height = 0;
    bool hasAlpha = false;  // ARGB: the destination keeps an alpha channel
    SDL_Rect clip{};
};

// Whether `surface` can be drawn by FillTriangles.
bool Supports(const SDL_Surface& surface);
// `surface` (which Supports) with the clip rectangle cut to its bounds.
Target TargetOf(SDL_Surface& surface, const SDL_Rect* clip);

// SDL_BLENDMODE_BLEND semantics with straight-alpha vertex colours; opaque triangles replace.
void FillTriangles(const Target& target, std::span<const SDL_Vertex> vertices,
                   std::span<const int> indices);

}  // namespace engine::raster
