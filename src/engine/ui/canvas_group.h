#pragma once

#include <string>

#include "engine/ui/widget.h"

namespace engine {

// Fades and gates a whole subtree: `alpha` multiplies the drawing of every descendant (nested
// groups multiply), `interactable` off makes the controls below refuse presses while still taking
// them, `blocksRaycasts` off lets pointers pass through the subtree to whatever lies below. The
// group draws nothing itself; it fills its parent unless laid out otherwise.
class CanvasGroup : public Widget {
public:
    explicit CanvasGroup(std::string name = "CanvasGroup");

    float alpha() const { return m_alpha; }
    void SetAlpha(float alpha) { m_alpha = Clamp01(alpha); }
    bool interactable() const { return m_interactable; }
    void SetInteractable(bool interactable) { m_interactable = interactable; }
    bool blocksRaycasts() const { return m_blocksRaycasts; }
    void SetBlocksRaycasts(bool blocks) { m_blocksRaycasts = blocks; }

protected:
    void BeginChildren(DrawContext& context) override { context.alpha *= m_alpha; }

private:
    float m_alpha = 1;
    bool m_interactable = true;
    bool m_blocksRaycasts = true;
};

}  // namespace engine
