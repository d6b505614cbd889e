#pragma once

#include "engine/node.h"

namespace engine {
class Button;
}

namespace decant {

// The enabled / disabled look of a button with two pictures: child 0 shows while the button is
// allowed, child 1 while it is forbidden (unset when the button has fewer than two children).
// Held by the page that owns the button; it checks its nodes, so it outlives them safely.
class ButtonClick {
public:
    ButtonClick() = default;
    explicit ButtonClick(engine::Button& button);

    // The "Click" animation: a short press-and-release of the button's scale.
    void BtnClick();
    void BtnActive();
    void BtnForbid();

    engine::Button* button() const;

private:
    engine::Node::Handle _thisBtn;
    engine::Node::Handle _activeState;
    engine::Node::Handle _forbidState;
};

}  // namespace decant
