#include "engine/time.h"

#include <algorithm>

namespace engine {

void Time::BeginFrame(double realDelta) {
    s_unscaledDelta = std::clamp(realDelta, 0.0, kMaxDelta);
    s_realtime += s_unscaledDelta;
    s_gameTime += s_unscaledDelta * s_timeScale;
    ++s_frameCount;
}

void Time::Reset() {
    s_unscaledDelta = 0;
    s_timeScale = 1;
    s_realtime = 0;
    s_gameTime = 0;
    s_frameCount = 0;
}

}  // namespace engine
