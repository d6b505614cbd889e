#pragma once

#include <string>

#include "engine/ui/widget.h"

namespace engine {
class Text;
}

namespace decant {

// One row of the withdrawal record: the amount, when it was made and its processing state.
class RecordContentField : public engine::Widget {
public:
    static constexpr float kHeight = 120;

    explicit RecordContentField(std::string name);

    // The amount rounded to 2 decimals with the currency suffix, the time as it stands and the
    // translation of the status's term. A status outside 0 to 6 leaves the state text as it was.
    void UpdateItem(double cash, const std::string& time, int status);

    // "idt_WithdrawRecordStatus<status>", or empty outside 0 to 6.
    static std::string StatusTerm(int status);

    engine::Text* cashText = nullptr;
    engine::Text* timeText = nullptr;
    engine::Text* stateText = nullptr;
};

}  // namespace decant
