// The page timings and sprites ("UIDefine").
#include "asset_fuzz.h"
#include "ui/ui_define.h"

// Runs once before the first input, so the asset reader is already in place when the first load
// asks for its file.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::InstallAssetReader();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzz::FuzzAsset(data, size, "data/UIDefine.json",
                           [] { (void)engine::Resources::Load<decant::UIDefine>("UIDefine"); });
}
