// The withdrawal service's reply readers on any text: each reply reaches its callback exactly
// once, and only a record with result code 0 counts as a success.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/engine_state.h"
#include "engine/log.h"
#include "platform/withdraw_replies.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static engine::EngineState engineState;  // for the whole run
    engine::Log::SetEchoToStderr(false);
    return 0;
}

namespace {

template <class Reply>
auto Checked(int& calls) {
    return [&calls](bool success, const Reply& reply) {
        ++calls;
        if (success && reply.ec != 0)
            std::abort();
    };
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view body(reinterpret_cast<const char*>(data), size);
    int calls = 0;
    decant::ReadWithdrawConfigReply(body, Checked<decant::WithdrawConfig>(calls));
    decant::ReadWithdrawRecordReply(body, Checked<decant::WithdrawRecord>(calls));
    decant::ReadWithdrawReply(body, Checked<decant::WithdrawStatus>(calls));
    if (calls != 3)
        std::abort();
    return 0;
}
