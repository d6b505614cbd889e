#pragma once

#include <functional>

#include "engine/ui/widget.h"
#include "puzzle/puzzle_types.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace decant {

class ContentIcon;

// One cell of the shop's grid: the item's picture and the markers of its four looks. Which
// markers show is the cell's state; the shop reads them back (an owned cell has no lockedStatus).
//
//   look                 lockedItem  lockedStatus  conditionFalse  check  useStatus  button
//   Lock                     on          on            off          off      off     enabled
//   ConditionFalseLock       on          on            on           off      off     disabled
//   Deselect                 off         off           off          off      on      enabled
//   Select                   off         off           off          on       off     enabled
class ContentField : public engine::Widget {
public:
    // A cell of `size` reference units. Even cells are bought with coins and show a price on
    // their lock; odd ones are unlocked by an advert and show its film glyph.
    ContentField(int index, engine::Vec2 size);

    // Binds the cell's button to `onUseClick(index)`.
    void InitializeContent(int index, std::function<void(int)> onUseClick);
    // Shows the shop picture of item `index` of `itemType`.
    void RefreshContent(int index, ItemType itemType);
    // The coin price printed on a coin cell's lock.
    void SetPrice(int price);

    void Lock();
    void ConditionFalseLock();
    void Deselect();
    void Select();

    // ----- layout references (the names tests click) -----
    ContentIcon* contentFieldItem = nullptr;
    engine::Image* lockedItem = nullptr;
    engine::Widget* lockedStatus = nullptr;
    engine::Widget* conditionFalseLockedStatus = nullptr;
    engine::Widget* check = nullptr;
    engine::Widget* useStatus = nullptr;
    engine::Button* contentFieldBtn = nullptr;

private:
    void Show(bool locked, bool conditionFalse, bool selected, bool owned);

    engine::Text* m_priceText = nullptr;
};

}  // namespace decant
