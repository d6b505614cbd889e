/*
 * Renders a layer's amount and colour index as one line of text.
 */
#include "puzzle/water_layer.h"

#include "puzzle/float_text.h"

namespace decant {

std::string WaterLayer::ToString() const {
    return "Amount: " + FloatText(Amount) + " Color: " + std::to_string(ColorIndex);
}

}  // namespace decant
