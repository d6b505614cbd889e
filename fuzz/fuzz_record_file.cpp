// The whole decoding of a record file: byte-order mark, Base64, AES, JSON. An input starting with
// "{" is taken as plain text and enciphered first, so the JSON behind the cipher gets explored
// too; the cipher must give it back unchanged.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/log.h"
#include "record/io_helper.h"
#include "record/record_format_error.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetEchoToStderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using decant::IOHelper;
    std::string input(reinterpret_cast<const char*>(data), size);
    std::string fileText = input;
    if (input.starts_with('{')) {
        fileText = IOHelper::RijndaelEncrypt(input, IOHelper::KEY);
        if (IOHelper::RijndaelDecrypt(fileText, IOHelper::KEY) != input)
            std::abort();
    }
    try {
        decant::RecordData record = IOHelper::DecodeRecordText(fileText);
        std::string json = IOHelper::SerializeObject(record);
        decant::RecordData again =
            IOHelper::DecodeRecordText(IOHelper::RijndaelEncrypt(json, IOHelper::KEY));
        if (IOHelper::SerializeObject(again) != json)
            std::abort();
    } catch (const decant::RecordFormatError&) {
    }
    return 0;
}
