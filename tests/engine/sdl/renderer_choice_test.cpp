#include "engine/sdl/renderer_choice.h"

#include <gtest/gtest.h>

namespace {

using engine::ChooseRenderer;
using engine::RendererChoice;

TEST(RendererChoiceTest, AsAskedOrByTheMachine) {
    struct Case {
        const char* requested;
        bool gpu;
        const char* sdlHint;  // SDL_RENDER_DRIVER
        RendererChoice expected;
    };
    const RendererChoice software{.software = true};
    const RendererChoice sdlsPick{};
    const Case cases[] = {
        // Left to the game: software where no GPU is, accelerated where one is.
        {"", false, "", software},
        {"", true, "", sdlsPick},
        {"AUTO", false, "", software},
        // SDL_RENDER_DRIVER set by hand is asked for too, unless the game is told otherwise.
        {"", true, "software", software},
        {"auto", false, "opengl", {.software = false, .driver = "opengl"}},
        {"accelerated", false, "software", sdlsPick},
        // Asked for, whatever the machine has.
        {"software", true, "", software},
        {"Software", true, "opengl", software},
        {"accelerated", false, "", sdlsPick},
        {"opengles2", false, "", {.software = false, .driver = "opengles2"}},
        {"OpenGL", true, "", {.software = false, .driver = "opengl"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << '"' << c.requested << "\" gpu " << c.gpu << " hint " << c.sdlHint);
        EXPECT_EQ(ChooseRenderer(c.requested, c.gpu, c.sdlHint), c.expected);
    }
}

}  // namespace
