// A translation table ("i18n/en.json"), loaded as the first term is looked up.
#include "asset_fuzz.h"
#include "ui/loc.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::InstallAssetReader();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzz::FuzzAsset(data, size, "i18n/en.json", [] {
        decant::Loc::Reset();
        (void)decant::Loc::Term("idt_GameName");
    });
}
