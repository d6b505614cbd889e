#pragma once

#include "engine/ui/widget.h"

namespace engine {
class Button;
class Slider;
class Text;
}  // namespace engine

namespace decant {

// One tier row of the wallet: the tier's amount, its progress as a bar and in percent, and the
// row's button, whose second child is the "available" marker shown once the tier is reached.
class WalletContentField : public engine::Widget {
public:
    static constexpr float kHeight = 190;

    explicit WalletContentField(std::string name);

    // The row's own handler of its button. Withdrawals are not built: the service is never asked.
    void GetCash() {}

    engine::Node* availableMarker() const;

    engine::Text* rmbText = nullptr;
    engine::Text* persentageText = nullptr;
    engine::Slider* persentageSlider = nullptr;
    engine::Button* getCashBtn = nullptr;
};

}  // namespace decant
