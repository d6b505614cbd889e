/*
 * Logs an address and reports success without calling the base class; text lacking a scheme gets a
 * warning and false.
 */
#include "app/auto_player_services.h"

#include "engine/log.h"

namespace decant {

bool AutoPlayerServices::OpenURL(const std::string& url) {
    if (!engine::HasUrlScheme(url)) {
        engine::Log::Warning("OpenURL: not an address: \"" + url + "\"");
        return false;
    }
    engine::Log::Info("autoplay: the browser would open " + url);
    return true;
}

}  // namespace decant
