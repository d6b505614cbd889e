// The --play script reader: any text parses to actions or to one error naming a line that exists.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/play_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    decant::PlayScriptError error;
    auto actions = decant::ParsePlayScript(text, &error);
    int lines = 1;
    for (char c : text)
        lines += c == '\n';
    if (!actions) {
        if (error.line < 1 || error.line > lines || error.message.empty())
            std::abort();
        return 0;
    }
    for (const auto& action : *actions) {
        if (action.line < 1 || action.line > lines || action.index < 0 || action.frames < 0 ||
            !(action.seconds >= 0))
            std::abort();
    }
    return 0;
}
