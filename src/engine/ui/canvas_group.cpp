/*
 * Starts the group stretched over its parent; a later SetLayout replaces this.
 */
#include "engine/ui/canvas_group.h"

namespace engine {

CanvasGroup::CanvasGroup(std::string name) : Widget(std::move(name)) {
    SetLayout(RectLayout::Stretch());
}

}  // namespace engine
