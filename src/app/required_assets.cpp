#include "app/required_assets.h"

namespace decant {

std::string MissingRequiredAsset(const std::filesystem::path& assetFolder) {
    for (const char* file : kRequiredAssets) {
        std::error_code ec;
        // Only presence: what stands there (a folder, a pipe) is judged when it is read.
        if (!std::filesystem::exists(std::filesystem::symlink_status(assetFolder / file, ec)))
            return file;
    }
    return "";
}

}  // namespace decant
