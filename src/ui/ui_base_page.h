#pragma once

#include "engine/ui/canvas_group.h"
#include "flow/ui_page_id.h"

namespace decant {

// The base of every page: a full-screen widget whose root node is named after its id, with a
// canvas group for the page's fade. A page does its one-time set-up (building its parts, wiring
// buttons, registering listeners) in its constructor, which runs when the page controller
// registers it; OnOpen may then run any number of times.
class UIBasePage : public engine::CanvasGroup {
public:
    static constexpr float kFadeInSeconds = 0.5f;
    static constexpr float kScaleSeconds = 0.3f;

    explicit UIBasePage(UIPageId id);

    UIPageId pageId() const { return m_id; }

    // Right after the page was made visible.
    virtual void OnOpen() {}
    // Right after the page was hidden.
    virtual void OnClose() {}

protected:
    // The entrance of the pages that animate: opacity 0 to 1 over `fadeSeconds` and scale 0 to 1
    // over `scaleSeconds`, in real time so the game speed does not hurry it. `trans` is the part
    // that scales (the page itself by default).
    void AnimateOpen(engine::Node* trans = nullptr, float fadeSeconds = kFadeInSeconds,
                     float scaleSeconds = kScaleSeconds);
    // The exit: scale to 0 over 0.3 s in real time, then the page controller closes this page.
    void AnimateClose(engine::Node* trans = nullptr);

private:
    UIPageId m_id;
};

}  // namespace decant
