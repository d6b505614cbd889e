// The sound clips' recipes ("AudioClips"), read and checked (synthesis is not run: its cost is
// bounded by the checks).
#include "asset_fuzz.h"
#include "engine/audio_clip_spec.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::InstallAssetReader();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzz::FuzzAsset(data, size, "data/AudioClips.json",
                           [] { (void)engine::LoadClipLibrary(); });
}
