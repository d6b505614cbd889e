/*
 * Moves images between pixel arrays and encoded bytes through SDL_image. Reading runs from
 * LoadImageFile, which turns unsuitable files away, to DecodeImage, which brings the picture to
 * one pixel format and copies it out. Saving runs the other way: SavePng wraps the caller's pixels
 * in a surface, encodes them into a MemoryWriter and hands the finished bytes to
 * WriteFileAtomically. Failures come back as text through `error`, which may be null.
 */
#include "engine/sdl/screenshot.h"

#include <SDL.h>
#include <sys/stat.h>

#include <cstring>

#include "engine/file_io.h"
#include "engine/sdl/image_api.h"

namespace engine {

namespace {

void SetError(std::string* error, std::string message) {
    if (error)
        *error = std::move(message);
}

// An SDL_RWops that writes into a growing string, so the PNG can be written atomically.
struct MemoryWriter {
    std::string bytes;
    size_t position = 0;

    static MemoryWriter& Of(SDL_RWops* context) {
        // Open stored this pointer, which is how the static callbacks find their writer.
        return *static_cast<MemoryWriter*>(context->hidden.unknown.data1);
    }
    static Sint64 Size(SDL_RWops* context) { return Sint64(Of(context).bytes.size()); }
    static Sint64 Seek(SDL_RWops* context, Sint64 offset, int whence) {
        MemoryWriter& w = Of(context);
        Sint64 base = whence == RW_SEEK_SET   ? 0
                      : whence == RW_SEEK_CUR ? Sint64(w.position)
                                              : Sint64(w.bytes.size());
        Sint64 target = base + offset;
        // A target past the end is allowed, and Write fills the gap; one before the start returns
        // SDL_SetError's -1.
        if (target < 0)
            return SDL_SetError("seek before the start");
        w.position = size_t(target);
        return target;
    }
    static size_t Read(SDL_RWops*, void*, size_t, size_t) { return 0; }
    static size_t Write(SDL_RWops* context, const void* data, size_t size, size_t count) {
        MemoryWriter& w = Of(context);
        size_t n = size * count;
        // Overwrites what is there and grows only as needed: with 10 bytes held and the position
        // at 8, writing 4 gives 12. Bytes skipped by a seek past the end become zeros.
        if (w.bytes.size() < w.position + n)
            w.bytes.resize(w.position + n);
        std::memcpy(w.bytes.data() + w.position, data, n);
        w.position += n;
        // SDL expects the number of items written here, not of bytes.
        return count;
    }
    static int Close(SDL_RWops* context) {
        // Frees only the stream; the bytes stay with the MemoryWriter, which SavePng reads after
        // the close.
        SDL_FreeRW(context);
        return 0;
    }

    // The stream points back at this object, so the writer must stay in place until the stream is
    // closed.
    SDL_RWops* Open() {
        SDL_RWops* rw = SDL_AllocRW();
        if (!rw)
            return nullptr;
        rw->size = Size;
        rw->seek = Seek;
        rw->read = Read;
        rw->write = Write;
        rw->close = Close;
        rw->type = SDL_RWOPS_UNKNOWN;
        rw->hidden.unknown.data1 = this;
        return rw;
    }
};

}  // namespace

std::optional<PixelImage> DecodeImage(SDL_RWops* source, std::string* error) {
    if (!source) {
        SetError(error, SDL_GetError());
        return std::nullopt;
    }
    std::string why;
    const std::optional<ImageApi> decoder = ImageApi::Load(&why);
    if (!decoder) {
        // LoadRW, which would close the source, is not reached on this path, so it is closed by
        // hand to keep the promise to the caller.
        SDL_RWclose(source);
        SetError(error, "SDL_image cannot be loaded: " + why);
        return std::nullopt;
    }
    // The 1 makes SDL_image close `source`, on failure too.
    SDL_Surface* loaded = decoder->LoadRW(source, 1);
    if (!loaded) {
        SetError(error, SDL_GetError());
        return std::nullopt;
    }
    // The file may decode to any layout, such as a palette or 24 bits; RGBA8888 packs each pixel
    // as the 0xRRGGBBAA value PixelImage holds.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA8888, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        SetError(error, SDL_GetError());
        return std::nullopt;
    }
    PixelImage image;
    image.width = rgba->w;
    image.height = rgba->h;
    image.pixels.resize(size_t(rgba->w) * rgba->h);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        // Copied row by row because a surface row may carry padding: its pitch can be more than
        // width * 4.
        std::memcpy(&image.pixels[size_t(y) * rgba->w],
                    static_cast<const uint8_t*>(rgba->pixels) + size_t(y) * rgba->pitch,
                    size_t(rgba->w) * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

std::optional<PixelImage> LoadImageFile(const std::filesystem::path& path, std::string* error) {
    // A pipe there would block SDL's open for ever and a device would read without end. What
    // the file system does not know (a path inside Android's package) is SDL's to find.
    constexpr off_t kMaxImageBytes = 64 * 1024 * 1024;
    if (struct stat info{}; ::stat(path.c_str(), &info) == 0) {
        if (!S_ISREG(info.st_mode)) {
            SetError(error, "cannot open: it is " + DescribeFileKind(info.st_mode) +
                                ", not a regular file");
            return std::nullopt;
        }
        // Exactly 64 MiB (67108864 bytes) still passes; one byte more is refused.
        if (info.st_size > kMaxImageBytes) {
            SetError(error, "cannot open: it holds " + std::to_string(info.st_size) +
                                " bytes, more than an image may");
            return std::nullopt;
        }
    }
    SDL_RWops* file = SDL_RWFromFile(path.string().c_str(), "rb");
    if (!file) {
        SetError(error, std::string("cannot open: ") + SDL_GetError());
        return std::nullopt;
    }
    // DecodeImage closes the file on every path.
    return DecodeImage(file, error);
}

bool SavePng(const PixelImage& image, const std::filesystem::path& path, std::string* error) {
    // The surface below borrows the vector's memory, so the length must match: a 3 by 2 image
    // needs exactly 6 pixels, or the encoder would read the wrong extent.
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != size_t(image.width) * image.height) {
        SetError(error, "no pixels to save");
        return false;
    }
    // SDL only reads through the pointer; the surface never outlives this call.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint32_t*>(image.pixels.data()), image.width, image.height, 32, image.width * 4,
        SDL_PIXELFORMAT_RGBA8888);
    if (!surface) {
        SetError(error, SDL_GetError());
        return false;
    }
    std::string why;
    const std::optional<ImageApi> png = ImageApi::Load(&why);
    if (!png) {
        SDL_FreeSurface(surface);
        SetError(error, "SDL_image cannot be loaded: " + why);
        return false;
    }
    MemoryWriter writer;
    SDL_RWops* out = writer.Open();
    // The 1 closes `out` after encoding. A stream that could not be made takes the same error path
    // through -1.
    int result = out ? png->SavePngRW(surface, out, 1) : -1;
    SDL_FreeSurface(surface);
    if (result != 0) {
        SetError(error, std::string("PNG encoding failed: ") + SDL_GetError());
        return false;
    }
    std::string reason;
    // Reached only with a complete PNG in memory, so a failed encoding leaves a file already at
    // `path` untouched.
    if (!WriteFileAtomically(path, writer.bytes, &reason)) {
        SetError(error, "cannot write " + path.string() + ": " + reason);
        return false;
    }
    return true;
}

}  // namespace engine
