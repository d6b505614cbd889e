/*
 * Saves images as PNG and loads them again, comparing pixels on success and the error text on
 * failure. One test draws through the fixture's offscreen renderer; the others call SavePng and
 * LoadImageFile directly. Both return a false value on failure and describe it in the string
 * passed in.
 */
#include "engine/sdl/screenshot.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/file_io.h"
#include "engine/geometry.h"
#include "engine/shapes.h"
#include "renderer_fixture.h"
#include "support/special_files.h"
#include "support/temp_dir.h"

namespace {

using engine::Color;
using rendertest::OffscreenTest;

class ScreenshotTest : public OffscreenTest {};

TEST_F(ScreenshotTest, SavedFrameReadsBackAsTheSamePixels) {
    engine::FillCircle(Context(), {}, {100, 100}, 60, Color::Hex("#F28C28"));
    engine::TextStyle style;
    renderer->DrawText("PNG", style, {0, 0, 200, 200}, 1);
    testsupport::TempDir dir;
    std::filesystem::path file = dir.path() / "shots" / "frame.png";
    std::string error;
    // The folder "shots" has not been made, so saving has to create it.
    ASSERT_TRUE(renderer->SavePng(file, &error)) << error;
    // No temporary file may stay beside the finished picture.
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp"));

    // Read back with plain SDL_image, not our decoder.
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    EXPECT_EQ(loaded->w, kSize);
    EXPECT_EQ(loaded->h, kSize);
    SDL_FreeSurface(loaded);

    auto decoded = engine::LoadImageFile(file, &error);
    ASSERT_TRUE(decoded) << error;
    engine::PixelImage drawn = Pixels();
    // Exact equality holds because PNG is lossless and nothing is drawn between the save and this
    // read.
    EXPECT_EQ(decoded->pixels, drawn.pixels);
    // This point is 50 pixels from the centre of a circle of radius 60, so it shows that the equal
    // images are not both blank.
    EXPECT_PIXEL_NEAR(*decoded, 100, 150, Color::Hex("#F28C28"), 2);
}

TEST_F(ScreenshotTest, FailuresSayWhy) {
    std::string error;
    EXPECT_FALSE(engine::SavePng(engine::PixelImage{}, "/tmp/never.png", &error));
    EXPECT_FALSE(error.empty());
    testsupport::TempDir dir;
    // The target is a folder: the write fails and says so.
    std::filesystem::create_directories(dir.path() / "taken.png");
    // A valid 1 x 1 picture, so that only the target can make the save fail.
    engine::PixelImage one{1, 1, {0xFFFFFFFF}};
    EXPECT_FALSE(engine::SavePng(one, dir.path() / "taken.png", &error));
    EXPECT_NE(error.find("taken.png"), std::string::npos) << error;

    EXPECT_FALSE(engine::LoadImageFile(dir.path() / "none.png", &error));
    std::filesystem::path junk = dir.path() / "junk.png";
    // The file exists with the right extension, so the load can fail only on its content.
    ASSERT_TRUE(engine::WriteFileAtomically(junk, "not a picture"));
    EXPECT_FALSE(engine::LoadImageFile(junk, &error));
    EXPECT_FALSE(error.empty());
}

TEST_F(ScreenshotTest, AnImageThatIsNoRegularFileIsRefusedUnopened) {
    // A pipe at a sprite's path blocked SDL's open for ever; a device read without end.
    testsupport::TempDir dir;
    for (const auto& c : testsupport::kSpecialFiles) {
        if (c.kind == testsupport::SpecialFile::DanglingLink)
            continue;  // nothing there: SDL's own "cannot open"
        SCOPED_TRACE(c.name);
        const std::filesystem::path picture = dir.path() / "sprite.png";
        testsupport::MakeSpecialFile(c.kind, picture);
        // Fresh for each kind, so a message from the one before cannot satisfy the check.
        std::string error;
        EXPECT_FALSE(engine::LoadImageFile(picture, &error));
        EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
    }
}

}  // namespace
