#pragma once

#include <cstdint>
#include <string>

#include "engine/color.h"
#include "engine/ui/widget.h"
#include "ui/icon_glyphs.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace decant {

struct LevelData;
class LocText;

// The pieces the challenge pages share: their palette, icons and buttons, and the miniature
// board a challenge is previewed by.
namespace challenge_widgets {

namespace icon = decant::icon;

inline constexpr engine::Color kCell = engine::Color::Hex("#FFF4E0");
inline constexpr engine::Color kCellEdge = engine::Color::Hex("#F2C98A");
inline constexpr engine::Color kHighlight = engine::Color::Hex("#FFB020");
inline constexpr engine::Color kClaimed = engine::Color::Hex("#34C759");
inline constexpr engine::Color kBottleIcon = engine::Color::Hex("#4C7DF0");
inline constexpr engine::Color kUndoIcon = engine::Color::Hex("#8E4FC9");
inline constexpr engine::Color kLockedCell = engine::Color::Hex("#5B6B8C");
inline constexpr engine::Color kLevelLabel = engine::Color::Hex("#724024");
inline constexpr engine::Color kBoardTile = engine::Color::Hex("#2B3A55");
inline constexpr engine::Color kBadgeDark = engine::Color::Hex("#263238");
inline constexpr engine::Color kFailed = engine::Color::Hex("#FF6B5E");

// An opaque panel, so the board beneath does not show through the challenge pages' cells.
engine::Image* AddPanel(engine::Widget& parent, const std::string& name, engine::Vec2 size,
                        engine::Vec2 position = {0, 0});
// A pop-up's frame on `page`: the scrim, the full-screen part that scales in and out
// ("content", returned in `trans`) and the opaque panel on it, which is returned.
engine::Image* AddPopupPanel(engine::Widget& page, engine::Widget*& trans, engine::Vec2 size,
                             engine::Vec2 position);
// The head of a won challenge's result panel: the trophy in its halo and the success title,
// `titleWidth` wide.
void AddTrophyHeader(engine::Widget& panel, engine::Vec2 panelSize, float titleWidth);
// A round close button with a cross, at `position` from the parent's top-right corner.
engine::Button* AddCloseButton(engine::Widget& parent, const std::string& name,
                               engine::Vec2 position = {-60, -60});
// A wide rounded button with a label (child 0, "label"); an advert button adds a film icon.
engine::Button* AddWideButton(engine::Widget& parent, const std::string& name,
                              const std::string& term, const engine::RectLayout& layout,
                              engine::Color color);
// A coloured disc with a glyph: a reward's icon.
engine::Image* AddIconDisc(engine::Widget& parent, const std::string& name, uint32_t glyph,
                           const engine::RectLayout& layout, engine::Color color);
// A plain text in the panels' ink.
engine::Text* AddInkText(engine::Widget& parent, const std::string& name,
                         const engine::RectLayout& layout, float size,
                         const std::string& text = {});

// A challenge's picture: a miniature of the level's starting board (its bottles and their
// layers) drawn with shapes. The picture's name from the data is kept for reference; our art is
// drawn in code, so no picture file is looked for.
class LevelPreview : public engine::Widget {
public:
    LevelPreview(std::string name, engine::Vec2 size);

    // Replaces what is shown; a null level with no picture shows an empty tile.
    void Show(const std::string& pictureName, const LevelData* level);
    const std::string& pictureName() const { return m_pictureName; }

private:
    void BuildMiniature(const LevelData& level);

    engine::Vec2 m_size;
    std::string m_pictureName;
    engine::Image* m_tile = nullptr;
};

}  // namespace challenge_widgets

}  // namespace decant
