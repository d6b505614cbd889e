#pragma once

#include "engine/math.h"
#include "engine/ui/widget.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace decant {

// The settings panel's accessibility section: a row that opens a sheet over the panel with the
// three options (colour symbols, reduced motion, text size normal / large), each applied at once
// and kept in settings.json (flow/accessibility_settings.h).
//
// Paths for scripts: "Info/trans/accessibility/row", then on the sheet
// "Info/trans/accessibilitySheet/colorSymbolsBtn", ".../reducedMotionBtn", ".../textNormalBtn",
// ".../textLargeBtn" and ".../closeBtn".
class AccessibilityChoice : public engine::Widget {
public:
    // The row, `rowLayout` in the panel.
    explicit AccessibilityChoice(const engine::RectLayout& rowLayout);

    // The sheet, made as the panel's last child so it covers every row, this one's included.
    void BuildSheet(engine::Widget& panel);

    bool sheetOpen() const;
    void OpenSheet();
    void CloseSheet();
    // The options as the settings hold them now, on the switches and the size buttons.
    void ShowCurrent();

    void OnToggleColorSymbols();
    void OnToggleReducedMotion();
    void OnChooseLargeText(bool large);

    void OnEnable() override;

    engine::Button* row = nullptr;
    engine::Image* sheet = nullptr;
    engine::Button* closeBtn = nullptr;
    engine::Button* colorSymbolsBtn = nullptr;
    engine::Button* reducedMotionBtn = nullptr;
    engine::Button* textNormalBtn = nullptr;
    engine::Button* textLargeBtn = nullptr;
};

}  // namespace decant
