#include "engine/sdl/sdl_fonts.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <string>

#include "engine/assets.h"
#include "engine/log.h"
#include "engine/paths.h"

namespace engine {

FontLibrary::FontLibrary() {
    m_ttfReady = TTF_Init() == 0;
    if (!m_ttfReady)
        Log::Error(std::string("SDL_ttf cannot start: ") + TTF_GetError());
}

FontLibrary::~FontLibrary() {
    for (FaceFile* file : {&m_text, &m_icon}) {
        if (file->font)
            TTF_CloseFont(file->font);
        file->font = nullptr;
    }
    if (m_ttfReady)
        TTF_Quit();
}

bool FontLibrary::Load(std::string* error) {
    for (FaceFile* file : {&m_text, &m_icon}) {
        if (file->ok)
            continue;
        file->tried = false;
        if (!LoadFace(*file, error))
            return false;
    }
    return true;
}

bool FontLibrary::LoadFace(FaceFile& file, std::string* error) {
    file.tried = true;
    std::string path = (Paths::AssetFolder() / file.relativePath).string();
    auto fail = [&](const std::string& why) {
        std::string line = "Font " + path + " cannot be loaded: " + why;
        // A caller that takes the reason reports it; logging it too printed it twice.
        if (error)
            *error = line;
        else
            Log::Error(line);
        file.bytes.reset();
        return false;
    };
    if (!m_ttfReady)
        return fail(TTF_GetError());
    // Through the asset reader, which refuses folders, pipes and devices and bounds the size
    // (and on Android reads from the package). Mapped, not read: FreeType touches only the tables
    // and glyphs it draws, and the 5 MB of CJK glyphs a Latin page never draws stay on disk.
    try {
        file.bytes = Resources::MapBytes(file.relativePath);
    } catch (const AssetError& e) {
        // "fonts/text.ttc: cannot be read: it is a folder, ..." after the line's own start.
        std::string why = e.what();
        const std::string prefix = e.file() + ": cannot be read: ";
        why.erase(0, why.starts_with(prefix) ? prefix.size() : 0);
        return fail(why);
    }
    if (!file.bytes)
        return fail("the file is missing");
    if (file.bytes->size() == 0)
        return fail("the file is empty");
    // Open it once to prove it is a font with that face.
    std::string why;
    TTF_Font* probe = Open(file, 16, &why);
    if (!probe)
        return fail(why);
    file.font = probe;
    file.pixelSize = 16;
    file.ok = true;
    return true;
}

TTF_Font* FontLibrary::Open(FaceFile& file, int pixelSize, std::string* error) {
    SDL_RWops* memory = SDL_RWFromConstMem(file.bytes->data(), int(file.bytes->size()));
    // freesrc = 1: closing the font closes this view; the bytes stay with the library.
    TTF_Font* font = memory ? TTF_OpenFontIndexRW(memory, 1, pixelSize, file.faceIndex) : nullptr;
    if (!font) {
        if (error)
            *error = TTF_GetError();
        return nullptr;
    }
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    ++m_opened;
    return font;
}

TTF_Font* FontLibrary::Get(FontFace face, int pixelSize) {
    // Past this a single string would make a texture too big for any GPU.
    pixelSize = std::clamp(pixelSize, 1, 1000);
    FaceFile& file = FileOf(face);
    if (!file.ok) {
        if (file.tried || !LoadFace(file, nullptr))
            return nullptr;  // logged by LoadFace
    }
    if (file.pixelSize == pixelSize)
        return file.font;
    // A page that scales in asks for a new size every frame: setting it costs a size's metrics
    // and the glyphs SDL_ttf had cached at the old one, where opening cost a whole face.
    if (TTF_SetFontSize(file.font, pixelSize) != 0) {
        Log::Error("Font " + std::string(file.relativePath) + " at " + std::to_string(pixelSize) +
                   " px: " + TTF_GetError());
        // Set back, so the font is at the size it says.
        TTF_SetFontSize(file.font, file.pixelSize);
        return nullptr;
    }
    file.pixelSize = pixelSize;
    return file.font;
}

}  // namespace engine
