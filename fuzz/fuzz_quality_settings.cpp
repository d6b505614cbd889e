// The debug console's quality levels ("QualitySettings"), loaded and stepped through.
#include "asset_fuzz.h"
#include "engine/quality_settings.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::InstallAssetReader();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzz::FuzzAsset(data, size, "data/QualitySettings.json", [] {
        engine::QualitySettings::LoadLevels();
        engine::QualitySettings::IncreaseLevel();
    });
}
