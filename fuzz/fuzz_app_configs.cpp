// The host and advert configuration ("AppConfigs").
#include "asset_fuzz.h"
#include "platform/app_configs.h"

// Libfuzzer runs this once before any input, so each later Load parses the bytes FuzzAsset stored,
// not a file on disk.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::InstallAssetReader();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzz::FuzzAsset(data, size, "data/AppConfigs.json",
                           [] { (void)engine::Resources::Load<decant::AppConfigs>("AppConfigs"); });
}
