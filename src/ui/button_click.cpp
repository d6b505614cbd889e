/*
 * Switches a button between its allowed and forbidden looks and plays its press animation. The
 * nodes are kept as handles and looked up at each use, so a call does nothing for a node that is
 * gone.
 */
#include "ui/button_click.h"

#include "engine/sequence.h"
#include "engine/tween.h"
#include "engine/tween_manager.h"
#include "engine/ui/button.h"

namespace decant {

ButtonClick::ButtonClick(engine::Button& button) : _thisBtn(&button) {
    // With fewer than two children both handles stay unset, and BtnActive and BtnForbid then
    // change only whether the button can be pressed.
    if (button.childCount() > 1) {
        _activeState = engine::Node::Handle(button.child(0));
        _forbidState = engine::Node::Handle(button.child(1));
    }
}

engine::Button* ButtonClick::button() const {
    return _thisBtn.GetAs<engine::Button>();
}

void ButtonClick::BtnClick() {
    engine::Button* target = button();
    if (!target)
        return;
    // Ends a press still in progress. It may have stopped partway, at 0.95 say, so the scale goes
    // back to 1 before the new one starts.
    engine::TweenManager::Kill(target);
    target->SetLocalScale({1, 1});
    engine::Sequence::Create()
        .SetTarget(target)
        .SetUpdate(true)
        .Append(engine::Tween::ScaleTo(target, 0.9f, 0.08f))
        .Append(engine::Tween::ScaleTo(target, 1.0f, 0.12f).SetEase(engine::Ease::OutBack));
}

void ButtonClick::BtnActive() {
    if (engine::Button* target = button())
        target->SetInteractable(true);
    if (engine::Node* active = _activeState.Get())
        active->SetActive(true);
    if (engine::Node* forbid = _forbidState.Get())
        forbid->SetActive(false);
}

void ButtonClick::BtnForbid() {
    if (engine::Button* target = button())
        target->SetInteractable(false);
    if (engine::Node* active = _activeState.Get())
        active->SetActive(false);
    if (engine::Node* forbid = _forbidState.Get())
        forbid->SetActive(true);
}

}  // namespace decant
