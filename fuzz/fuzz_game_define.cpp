// The tuning record ("GameDefine") as the game loads and checks it.
#include "asset_fuzz.h"
#include "board/game_content.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::InstallAssetReader();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzz::FuzzAsset(data, size, "data/GameDefine.json",
                           [] { (void)decant::GameContent::LoadGameDefine(); });
}
