// The record's JSON reader on any text. Whatever it accepts must write out and read back to the
// same text: a disagreement between writer and reader would corrupt a player's file.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/engine_state.h"
#include "engine/log.h"
#include "record/io_helper.h"
#include "record/record_format_error.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static engine::EngineState engineState;  // for the whole run
    engine::Log::SetEchoToStderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using decant::IOHelper;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        decant::RecordData record = IOHelper::DeserializeObject(text);
        std::string once = IOHelper::SerializeObject(record);
        decant::RecordData again = IOHelper::DeserializeObject(once);
        if (IOHelper::SerializeObject(again) != once)
            std::abort();
    } catch (const decant::RecordFormatError&) {
    }
    return 0;
}
