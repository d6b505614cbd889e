#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/ui/widget.h"

namespace decant {

// One row of the key help: the keys, the gamepad's buttons (empty: none) and the term of what
// they do. The table is assets/data/KeyHelp.json; the README's key table is checked against it.
struct KeyHelpRow {
    std::string keys;
    std::string gamepad;
    std::string action;
};
void from_json(const nlohmann::json& json, KeyHelpRow& row);

struct KeyHelpTable {
    std::vector<KeyHelpRow> rows;
};
void from_json(const nlohmann::json& json, KeyHelpTable& table);

// The table; engine::AssetError (file and JSON path) when it is malformed, empty when missing.
KeyHelpTable LoadKeyHelp();

// The keys and gamepad buttons over the game, in the pages' look: a dimmed board, a white
// panel with the title, one row per table row, and how to close it. It takes every tap, so
// nothing below is pressed while it shows; its owner closes it on any key or press, which it
// keeps from the input router: neither opening nor closing it is an input a recording replays.
class KeyHelpOverlay : public engine::Widget {
public:
    static constexpr const char* kTitleTerm = "idt_KeysTitle";
    static constexpr const char* kCloseTerm = "idt_KeysClose";
    static constexpr const char* kGamepadTerm = "idt_KeysGamepad";

    explicit KeyHelpOverlay(const KeyHelpTable& table);
};

}  // namespace decant
