// The browser page's own notices to the game (web/page.js). They arrive from the page's event
// handlers, outside SDL's queue: a hidden tab runs no frames, so a hide that waited for the next
// frame would save only once the player came back, if ever.
#if defined(__EMSCRIPTEN__)

#include <emscripten.h>

#include "engine/app.h"

extern "C" {

// The page was hidden (0) or shown again (1): the game pauses, which saves the record and starts
// copying it to the page's storage before the handler returns, or resumes.
EMSCRIPTEN_KEEPALIVE void decant_page_visible(int visible) {
    if (engine::App* app = engine::App::current())
        app->SetPaused(visible == 0);
}

}  // extern "C"

#endif
