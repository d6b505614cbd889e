// The text font draws every character of every shipped translation: no script falls back to
// empty boxes (Hangul, Cyrillic, kana, Traditional Chinese, Latin with its accents).
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/paths.h"
#include "engine/sdl/sdl_fonts.h"

namespace {

// The code points of a UTF-8 text (the files are valid UTF-8: nlohmann parsed them).
std::set<uint32_t> CodePoints(const std::string& text) {
    std::set<uint32_t> found;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        uint32_t cp = length == 1 ? lead : lead & (0x3F >> (length - 1));
        for (int k = 1; k < length && i + size_t(k) < text.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(text[i + size_t(k)]) & 0x3F);
        found.insert(cp);
        i += size_t(length);
    }
    return found;
}

TEST(TranslationGlyphs, TheTextFontHasEveryCharacterOfEveryLanguage) {
    engine::Paths::SetAssetFolder(DECANT_TEST_ASSETS_DIR);
    engine::FontLibrary fonts;
    ASSERT_TRUE(fonts.Load());
    TTF_Font* font = fonts.Get(engine::FontFace::Text, 24);
    ASSERT_NE(font, nullptr);
    const auto folder = std::filesystem::path(DECANT_TEST_ASSETS_DIR) / "i18n";
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".json")
            continue;
        ++files;
        std::ifstream in(entry.path());
        const nlohmann::json json = nlohmann::json::parse(in);
        std::set<uint32_t> missing;
        std::string texts = json.dump(-1, ' ', false);  // the names of languages.json too
        for (uint32_t cp : CodePoints(texts))
            if (cp >= 0x20 && !TTF_GlyphIsProvided32(font, cp))
                missing.insert(cp);
        for (uint32_t cp : missing)
            ADD_FAILURE() << entry.path().filename() << ": no glyph for U+" << std::hex << cp;
    }
    EXPECT_GE(files, 13) << "twelve term files and the list";
}

}  // namespace
