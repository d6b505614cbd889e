#pragma once

#include <string>
#include <vector>

#include "engine/math.h"

namespace engine {

class IRenderer;
class Node;

// A text that does not fit its box as the renderer lays it out: too wide for a line, or (wrapped,
// or a tall script) too high.
struct TextOverflow {
    std::string path;  // from the searched node down: "Info/trans/title"
    std::string text;
    Vec2 needed;  // the laid-out size, in the text's own units
    Vec2 box;     // its rect's size
};

// Every showing text below `root` (itself included) that overflows its rect by more than
// `tolerance` units on either axis. It measures each text at its own font size, so an option that
// scales text is checked by running it with the option on.
std::vector<TextOverflow> FindTextOverflows(const Node& root, IRenderer& renderer,
                                            float tolerance = 1);

// "Info/trans/title: \"Einstellungen\" needs 812x96, has 760x110" for a test's message.
std::string Describe(const TextOverflow& overflow);

}  // namespace engine
