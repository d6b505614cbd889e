/*
 * Round-trips a float through its shortest text, falling back to plain widening.
 */
#include "engine/json_record.h"

#include "engine/float_chars.h"

namespace engine::json_record {

double FloatForJson(float value) {
    return ParseDouble(ShortestText(value)).value_or(value);
}

}  // namespace engine::json_record
