#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/ui/widget.h"

namespace engine {
class Text;
}

namespace decant {

// The number key of each bottle ("1" to "9", then "0"), small under the bottles while the
// keyboard is in use on a board of up to ten, so a player sees which key taps which bottle.
// The bottles' screen rectangles come from its owner each frame (none: nothing shows).
class BottleNumbers : public engine::Widget {
public:
    static constexpr float kFontSize = 30;
    static constexpr int kMaxBottles = 10;

    // The bottles' rectangles on the screen (pixels, y down), by index; empty hides the numbers.
    using Bottles = std::function<std::vector<std::optional<engine::Rect>>()>;
    explicit BottleNumbers(Bottles bottles);

protected:
    void Update() override;

private:
    Bottles m_bottles;
    std::vector<engine::Text*> m_labels;
};

}  // namespace decant
