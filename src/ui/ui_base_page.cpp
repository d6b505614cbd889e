/*
 * Gives pages a shared animation: opening fades the page in while a chosen node, or the page
 * itself, grows from zero, and closing shrinks that node before UIController closes the page.
 */
#include "ui/ui_base_page.h"

#include "engine/tween.h"
#include "engine/tween_manager.h"
#include "ui/ui_controller.h"

namespace decant {

UIBasePage::UIBasePage(UIPageId id) : engine::CanvasGroup(std::string(ToString(id))), m_id(id) {
    SetLayout(engine::RectLayout::Stretch());
}

void UIBasePage::AnimateOpen(engine::Node* trans, float fadeSeconds, float scaleSeconds) {
    if (!trans)
        trans = this;
    // Old tweens go first, or they could overwrite the start values set below.
    engine::TweenManager::Kill(this);
    if (trans != this)
        engine::TweenManager::Kill(trans);
    SetAlpha(0);
    trans->SetLocalScale({0, 0});
    engine::Tween::To([this] { return alpha(); }, [this](float a) { SetAlpha(a); }, 1.0f,
                      fadeSeconds)
        .SetTarget(this)
        .SetUpdate(true);
    engine::Tween::ScaleTo(trans, 1.0f, scaleSeconds).SetUpdate(true);
}

void UIBasePage::AnimateClose(engine::Node* trans) {
    if (!trans)
        trans = this;
    // Copied so the completion callback needs no pointer to the page.
    const UIPageId id = m_id;
    engine::Tween::ScaleTo(trans, 0.0f, kScaleSeconds).SetUpdate(true).OnComplete([id] {
        UIController::Close(id);
    });
}

}  // namespace decant
