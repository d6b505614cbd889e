#pragma once

#include <string>

#include "engine/ui/canvas.h"
#include "engine/ui/widget.h"

namespace decant {

// A layer over the whole main canvas that stays above every page: pages are the canvas's children
// and later children draw on top and take the pointer first, so overlays keep themselves last.
// It lives in the canvas tree and goes with it on a scene load; its owner makes a new one when
// needed again.
class TopOverlay : public engine::Widget {
public:
    explicit TopOverlay(std::string name);

    // A new overlay of type T as the last child of the main canvas; null (logged) without one.
    template <class T>
    static T* CreateOnMainCanvas() {
        engine::Canvas* canvas = engine::Canvas::main();
        if (!canvas) {
            LogNoCanvas();
            return nullptr;
        }
        return canvas->AddChild<T>();
    }

    // Activates the overlay and raises it at once above pages added since. Careful: raising
    // reorders the canvas's children, so do not call this from a sibling page's Update.
    void Show();

protected:
    // A page opened above the overlay is passed at the end of the frame, not while the tree
    // updates: reordering mid-iteration would update one sibling twice and skip another.
    void Update() override;

private:
    static void LogNoCanvas();
    bool PagesAbove() const;
    // Moves every overlay of the parent to the end, keeping their order, so two overlays never
    // take turns on top.
    void RaiseOverlays();

    bool m_raiseQueued = false;
};

}  // namespace decant
