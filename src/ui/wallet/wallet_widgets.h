#pragma once

#include <string>

#include "engine/color.h"
#include "engine/ui/widget.h"

namespace engine {
class Button;
class Image;
class ScrollView;
}  // namespace engine

namespace decant::wallet_widgets {

// The panel of the wallet and the record page: the screen's width less the side margins, from
// below the top edge down to just above the banner strip, so both fit every screen height.
engine::Image* AddPagePanel(engine::Widget& parent);

// A round button with a cross, at the parent's top-right corner.
engine::Button* AddCloseButton(engine::Widget& parent, engine::Color disc, engine::Color cross);

// A vertical scrolling list filling the panel from `top` units below its top edge to near its
// bottom; its content is renamed `contentName` (the list field the rows belong to).
engine::ScrollView* AddList(engine::Widget& panel, const std::string& name,
                            const std::string& contentName, float top);

}  // namespace decant::wallet_widgets
