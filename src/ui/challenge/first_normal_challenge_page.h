#pragma once

#include "ui/button_click.h"
#include "ui/ui_base_page.h"

namespace engine {
class Button;
}

namespace decant {

class LocText;

namespace challenge_widgets {
class LevelPreview;
}

// The preview and entry of one normal challenge: its picture and restriction, and the way in.
// The first challenge is free; any other costs one rewarded advert the first time and is free
// from then on.
//
// Widgets: "FirstNormalChallenge/content/panel/confirmBtn/content/label" and ".../adIcon",
// ".../firstLevelConfirmBtn", ".../closeBtn".
class FirstNormalChallengePage : public UIBasePage {
public:
    static constexpr engine::Vec2 kLabelWithAdvert{33, 7};
    static constexpr engine::Vec2 kLabelAlone{0, 7};

    FirstNormalChallengePage();

    void OnOpen() override;

    void SetPreviewText();
    void Close();
    void OnClick();
    void OnFirstClick();
    void EnterLevel();

    // ----- layout references -----
    engine::Button* closeBtn = nullptr;
    engine::Button* confirmBtn = nullptr;
    engine::Button* firstLevelConfirmBtn = nullptr;
    challenge_widgets::LevelPreview* previewImg = nullptr;
    LocText* previewText = nullptr;
    engine::Widget* _trans = nullptr;
    ButtonClick confirmButtonClick;

    // The confirm button's label and advert icon (children of its content object).
    engine::Widget* ConfirmLabel() const;
    engine::Widget* ConfirmAdIcon() const;

private:
    void BuildLayout();
    // False, with an error line, when the selected index has no ad flag to keep.
    bool HasAdFlag(int index) const;
};

}  // namespace decant
