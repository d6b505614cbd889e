#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/file_bytes.h"
#include "engine/render.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

// The two font files of the game, mapped once (engine::FileBytes), and one SDL_ttf font for each,
// set to the integer pixel size asked for. One font a face, not one a size: each open font is a
// FreeType face of its own with HarfBuzz's copies of the shaping tables and the hinter's analysis
// of every glyph (about 250 KB for the text font), and a size set on an open font draws the same
// pixels as a font opened at that size. SDL_ttf reads glyphs from its source for as long as a
// font is open, so the bytes live here until the fonts are closed.
class FontLibrary {
public:
    FontLibrary();   // initialises SDL_ttf (reference counted)
    ~FontLibrary();  // closes every font, then SDL_ttf
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // Where the faces live below the asset folder.
    static constexpr const char* kTextFontPath = "fonts/text.ttc";   // Latin + CJK, face 0
    static constexpr const char* kIconFontPath = "fonts/icons.ttf";  // icons by code point

    // Maps both files from the asset folder and opens each once. False with a line naming the
    // file in `error` (and in the log) when one is missing or not a font. Called again, it only
    // retries what failed.
    bool Load(std::string* error = nullptr);

    // The font of `face` set to `pixelSize` (clamped to 1..1000), opened on first use; null when
    // the face's file could not be loaded (logged once). Careful: the face's one font, so it is
    // at this size only until the next Get of the face at another.
    TTF_Font* Get(FontFace face, int pixelSize);

    size_t OpenFontCount() const {
        return size_t(m_text.font != nullptr) + (m_icon.font != nullptr);
    }
    // Fonts opened since construction, the probes of Load included.
    uint64_t OpenedCount() const { return m_opened; }

private:
    struct FaceFile {
        const char* relativePath;
        int faceIndex;
        std::optional<FileBytes> bytes;
        bool tried = false;
        bool ok = false;
        TTF_Font* font = nullptr;  // open once the file has loaded
        int pixelSize = 0;         // the size it is set to
    };

    bool LoadFace(FaceFile& file, std::string* error);
    TTF_Font* Open(FaceFile& file, int pixelSize, std::string* error);
    FaceFile& FileOf(FontFace face) { return face == FontFace::Icon ? m_icon : m_text; }

    bool m_ttfReady = false;
    FaceFile m_text{kTextFontPath, 0, {}};
    FaceFile m_icon{kIconFontPath, 0, {}};
    uint64_t m_opened = 0;
};

}  // namespace engine
