#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct SDL_RWops;

// RGBA images to and from PNG files: screenshots, level thumbnails, test output.
namespace engine {

// Row-major pixels, each 0xRRGGBBAA (straight alpha), as IRenderer::CreateTexture takes them.
struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;

    uint32_t At(int x, int y) const { return pixels[size_t(y) * width + x]; }
    static uint8_t Red(uint32_t pixel) { return uint8_t(pixel >> 24); }
    static uint8_t Green(uint32_t pixel) { return uint8_t(pixel >> 16); }
    static uint8_t Blue(uint32_t pixel) { return uint8_t(pixel >> 8); }
    static uint8_t Alpha(uint32_t pixel) { return uint8_t(pixel); }
};

// Any format SDL_image reads. Closes `source`. nullopt (and the reason in `error`) on failure.
std::optional<PixelImage> DecodeImage(SDL_RWops* source, std::string* error = nullptr);
// Reads through SDL_RWops, so relative paths also reach Android's packaged assets.
std::optional<PixelImage> LoadImageFile(const std::filesystem::path& path,
                                        std::string* error = nullptr);

// Encodes as PNG and writes the file atomically (a temporary file renamed over `path`), creating
// missing folders. False (and the reason in `error`) on failure.
bool SavePng(const PixelImage& image, const std::filesystem::path& path,
             std::string* error = nullptr);

}  // namespace engine
