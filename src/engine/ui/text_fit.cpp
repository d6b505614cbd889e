/*
 * Walks a node tree depth first and gathers the texts whose laid-out size exceeds their rect.
 * Search recurses and appends to the one vector FindTextOverflows owns, so parents are listed
 * before their children; Describe turns an entry into a readable line.
 */
#include "engine/ui/text_fit.h"

#include <fmt/format.h>

#include "engine/node.h"
#include "engine/ui/text.h"

namespace engine {

namespace {

void Search(const Node& node, const std::string& path, IRenderer& renderer, float tolerance,
            std::vector<TextOverflow>& found) {
    // An inactive node ends the walk for its whole subtree, as nothing below it can be showing.
    if (!node.activeInHierarchy())
        return;
    if (const auto* text = dynamic_cast<const Text*>(&node);
        text && !text->text().empty() && text->color().a > 0) {
        const Vec2 needed = text->PreferredSize(renderer);
        const Vec2 box = text->size();
        // With a tolerance of 1, a text needing 101 in a box of 100 passes and one needing 101.5
        // is reported.
        if (needed.x > box.x + tolerance || needed.y > box.y + tolerance)
            found.push_back({path, text->text(), needed, box});
    }
    for (const auto& child : node.children())
        Search(*child, path + "/" + child->name(), renderer, tolerance, found);
}

}  // namespace

std::vector<TextOverflow> FindTextOverflows(const Node& root, IRenderer& renderer,
                                            float tolerance) {
    std::vector<TextOverflow> found;
    Search(root, root.name(), renderer, tolerance, found);
    return found;
}

std::string Describe(const TextOverflow& overflow) {
    return fmt::format("{}: \"{}\" needs {:.0f}x{:.0f}, has {:.0f}x{:.0f}", overflow.path,
                       overflow.text, overflow.needed.x, overflow.needed.y, overflow.box.x,
                       overflow.box.y);
}

}  // namespace engine
