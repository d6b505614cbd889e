#pragma once

#include <vector>

#include "ui/ui_base_page.h"

namespace engine {
class Button;
class ScrollView;
}  // namespace engine

namespace decant {

class NormalChallengeContentField;

// The list of normal challenges, side by side in a scroll view: each with its unlock level, its
// picture and its state (locked, open, or done). A press on an open one previews it.
//
// Widgets: "NormalChallenge/content/panel/closeBtn",
// "NormalChallenge/content/panel/scrollView/contentFieldFather/<index>/btnChallenge".
class NormalChallengePage : public UIBasePage {
public:
    // The scroll content is this wide per cell.
    static constexpr float kCellPitch = 200;

    NormalChallengePage();

    void OnOpen() override;

    void Close();
    void InitItems();
    void UpdateItems();
    void OnContentButtonClick(int index);

    // ----- layout references -----
    engine::Button* closeBtn = nullptr;
    int normalContentFieldsAmount = 9;
    engine::Widget* contentFieldFather = nullptr;
    std::vector<NormalChallengeContentField*> normalContentFields;
    engine::Vec2 contentFieldFatherVector2;
    engine::ScrollView* scrollView = nullptr;
    engine::Widget* _trans = nullptr;

private:
    void BuildLayout();
    void RemoveListeners();
};

}  // namespace decant
