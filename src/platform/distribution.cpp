/*
 * Reads the optional Distribution asset to decide whether test adverts show; a missing file or a
 * missing "Adverts" member means yes.
 */
#include "platform/distribution.h"

#include <string>

#include "engine/assets.h"

namespace decant {

bool ShowsTestAdverts() {
    const auto json = engine::Resources::LoadJson("Distribution");
    if (!json)
        return true;
    const char* file = "data/Distribution.json";
    if (!json->is_object())
        throw engine::AssetError(file, "", "expected an object");
    const auto adverts = json->find("Adverts");
    if (adverts == json->end())
        return true;
    if (adverts->is_string() && *adverts == "none")
        return false;
    if (adverts->is_string() && *adverts == "test")
        return true;
    // Reached by non-string values as well as unknown strings; the match is exact, so "None"
    // throws too.
    throw engine::AssetError(file, "/Adverts", "expected \"none\" or \"test\"");
}

}  // namespace decant
