/*
 * Delegates the conversion to engine::ShortestText and adds no formatting of its own.
 */
#include "puzzle/float_text.h"

#include "engine/float_chars.h"

namespace decant {

std::string FloatText(float value) {
    return engine::ShortestText(value);
}

}  // namespace decant
