// The board's effects ("ParticleDefine").
#include "asset_fuzz.h"
#include "board/particle_controller.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::InstallAssetReader();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The path must equal the file() an AssetError from LoadParticleDefine carries, or FuzzAsset
    // aborts on an ordinary refusal.
    return fuzz::FuzzAsset(data, size, "data/ParticleDefine.json",
                           [] { (void)decant::LoadParticleDefine(); });
}
