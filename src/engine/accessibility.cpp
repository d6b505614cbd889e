/*
 * Bounds the text scale before storing it in the engine state.
 */
#include "engine/accessibility.h"

#include <algorithm>

namespace engine {

void Accessibility::SetTextScale(float scale) {
    S().textScale = std::clamp(scale, 1.0f, 2.0f);
}

}  // namespace engine
