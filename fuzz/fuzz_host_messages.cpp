// Messages from the host activity: the input is a run of (object, method, payload) triples
// separated by NUL bytes, posted as the host's thread would and delivered to the advert handlers
// that listen in a channel build. The queue must stay within its bound whatever arrives.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/engine_state.h"
#include "engine/log.h"
#include "platform/ads/ads_vexmora_xiaomi_handler.h"
#include "platform/ads/ads_vivo_handler.h"
#include "platform/host_messages.h"
#include "platform/platform_bridge.h"

namespace {
// Kept for the whole run with its handlers, as the game keeps them.
decant::PlatformBridge* g_bridge = nullptr;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static engine::EngineState engineState;  // for the whole run
    engine::Log::SetEchoToStderr(false);
    g_bridge = new decant::PlatformBridge();
    g_bridge->Handler<decant::AdsVivoHandler>();
    g_bridge->Handler<decant::AdsVexmoraXiaoMiHandler>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using decant::HostMessages;
    HostMessages& messages = g_bridge->hostMessages();
    std::vector<std::string> fields(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            fields.emplace_back();
        } else {
            fields.back() += char(data[i]);
        }
    }
    // A leading byte repeats the batch, so floods past the queue's bound are explored too.
    int repeats = size > 0 ? 1 + data[0] % 8 * 200 : 1;
    for (int r = 0; r < repeats; ++r) {
        for (size_t i = 0; i + 2 < fields.size(); i += 3)
            messages.Post(fields[i], fields[i + 1], fields[i + 2]);
    }
    if (messages.PendingCount() > HostMessages::kMaxQueuedMessages)
        std::abort();
    messages.DeliverPendingMessages();
    return 0;
}
