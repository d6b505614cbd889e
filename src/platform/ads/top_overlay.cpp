/*
 * Keeps full-canvas layers behind the pages in child order, and so above them on screen. Show
 * raises at once, while Update queues a raise for the end of the frame; both act only when
 * PagesAbove finds a page later in the list.
 */
#include "platform/ads/top_overlay.h"

#include <vector>

#include "engine/frame.h"
#include "engine/log.h"

namespace decant {

TopOverlay::TopOverlay(std::string name) : engine::Widget(std::move(name)) {
    SetLayout(engine::RectLayout::Stretch());
}

void TopOverlay::Show() {
    SetActive(true);
    if (PagesAbove())
        RaiseOverlays();
}

void TopOverlay::Update() {
    if (m_raiseQueued || !PagesAbove())
        return;
    m_raiseQueued = true;
    // Holds a handle, not this, as the overlay may be gone by then. The test is repeated because
    // Show may have raised it meanwhile.
    engine::RunAtEndOfFrame([self = handle()] {
        if (auto* overlay = self.GetAs<TopOverlay>()) {
            overlay->m_raiseQueued = false;
            if (overlay->PagesAbove())
                overlay->RaiseOverlays();
        }
    });
}

bool TopOverlay::PagesAbove() const {
    Node* owner = parent();
    if (!owner)
        return false;
    // Later overlays do not count: in [A, page, B], overlay A has a page above it and B has none.
    for (size_t i = size_t(siblingIndex()) + 1; i < owner->childCount(); ++i) {
        if (!dynamic_cast<TopOverlay*>(owner->child(i)))
            return true;
    }
    return false;
}

void TopOverlay::RaiseOverlays() {
    Node* owner = parent();
    // Gathered first, since each move reorders the list being walked. [A, page, B] becomes [page,
    // B, A], then [page, A, B].
    std::vector<Node*> overlays;
    for (const auto& child : owner->children()) {
        if (dynamic_cast<TopOverlay*>(child.get()))
            overlays.push_back(child.get());
    }
    for (Node* overlay : overlays)
        overlay->SetAsLastSibling();
}

void TopOverlay::LogNoCanvas() {
    engine::Log::Warning("No main canvas for the advert overlay; nothing shown");
}

}  // namespace decant
