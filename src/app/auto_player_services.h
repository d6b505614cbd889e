#pragma once

#include "engine/sdl/sdl_platform.h"

namespace decant {

// The system's services while the bot plays: the SDL ones, except that an address the game
// would hand to the browser is only written to the log. The bot presses the policy links; a
// run of thousands of levels must not open thousands of browser windows.
class AutoPlayerServices : public engine::SdlPlatformServices {
public:
    bool OpenURL(const std::string& url) override;
};

}  // namespace decant
