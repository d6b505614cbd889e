#pragma once

#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/ui/widget.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace decant {

// The settings panel's language choice: a row showing the current language's own name, which
// opens a list of every shipped language by its own name over the panel. A pick switches the
// game's language and is kept in settings.json (language_preference).
//
// Paths for scripts: "Info/trans/language/row", then
// "Info/trans/language/list/options/<index>" in the order of i18n/languages.json, and
// "Info/trans/language/list/closeBtn".
class LanguageChoice : public engine::Widget {
public:
    // Made as a child of the settings panel, which it covers; the row sits `rowY` from the
    // panel's centre, `rowSize` large.
    LanguageChoice(float rowY, engine::Vec2 rowSize);

    bool listOpen() const;
    void OpenList();
    void CloseList();
    // The pick of list entry `index`; closes the list.
    void Choose(size_t index);

    void OnEnable() override;
    void Update() override;

    engine::Button* row = nullptr;
    engine::Text* currentName = nullptr;
    engine::Image* list = nullptr;
    engine::Button* closeBtn = nullptr;
    std::vector<engine::Button*> options;

private:
    void BuildRow(float rowY, engine::Vec2 rowSize);
    void BuildList();
    // The current language's name on the row and its mark in the list.
    void ShowCurrent();

    std::vector<std::string> m_codes;
    int m_revision = -1;
};

}  // namespace decant
