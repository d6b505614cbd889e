/*
 * Builds one cell of the shop grid and switches it between four looks. The constructor creates
 * every marker once, with a button under them all, and ends in the locked look; after that the
 * code only turns markers on and off through Show. The index decides at creation whether the lock
 * tag carries a coin price or the advert glyph, so it must follow the same even and odd rule as
 * the shop page's tap handling. The page reads the markers back to learn whether a cell is locked,
 * owned or in use.
 */
#include "ui/shop/content_field.h"

#include <string>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/loc.h"
#include "ui/icon_glyphs.h"
#include "ui/loc_text.h"
#include "ui/pages/main_page_widgets.h"
#include "ui/shop/content_icon.h"
#include "ui/ui_build.h"
#include "ui/ui_style.h"

namespace decant {

namespace {

using engine::Color;
using engine::RectLayout;
using namespace level_widgets;

// Shared by the tags and the picture's bottom inset. A tag's centre is at 16 + 76 / 2 = 54, so it
// reaches up to 54 + 38 = 92, which equals the inset 76 + 16, and the picture ends where the tag
// begins. Half the height as corner radius gives the tags round ends.
constexpr float kTagHeight = 76;
const Color kCellFace = Color::Hex("#EEF2F8");
const Color kCellFaceTop = Color::Hex("#FFFFFF");
const Color kLockVeil = Color::Hex("#1B223380");
const Color kTag = Color::Hex("#263238E6");
const Color kTagOff = Color::Hex("#9AA0AAB3");

// Plates are added above the cell's button, so they must not be raycast targets: one that was
// would swallow the taps meant for the button.
engine::Image* AddPlate(engine::Widget& parent, const std::string& name, const RectLayout& layout,
                        Color color, float corner) {
    auto* plate = parent.AddChild<engine::Image>(name);
    plate->SetLayout(layout);
    plate->SetColor(color);
    plate->SetCornerRadius(corner);
    plate->SetRaycastTarget(false);
    return plate;
}

}  // namespace

ContentField::ContentField(int index, engine::Vec2 size) : engine::Widget(std::to_string(index)) {
    SetSize(size);
    const float corner = 36;
    // The button is the whole cell; every marker above it lets taps through to it.
    contentFieldBtn = AddChild<engine::Button>("contentFieldBtn");
    contentFieldBtn->SetLayout(RectLayout::Stretch());
    contentFieldBtn->SetGradient(kCellFace, kCellFaceTop);
    contentFieldBtn->SetCornerRadius(corner);

    const RectLayout itemArea = RectLayout::Stretch(20, kTagHeight + 16, 20, 20);
    AddPlate(*this, "itemBack", itemArea, ContentIcon::kPlate, 24)
        ->SetGradient(ContentIcon::kPlateBottom, ContentIcon::kPlateTop);
    contentFieldItem = AddChild<ContentIcon>("contentFieldItem");
    contentFieldItem->SetLayout(itemArea);

    // Locked: a veil over the picture, and a tag with the way to unlock it.
    lockedItem = AddPlate(*this, "lockedItem", RectLayout::Stretch(), kLockVeil, corner);
    // The offsets run from the veil's centre, and the veil fills the cell, so the badge sits 56
    // units in from the left and top edges at any cell size.
    auto* lock = AddBadge(*lockedItem, "lockBadge", {-size.x / 2 + 56, size.y / 2 - 56}, 72,
                          Color::Hex("#263238D0"));
    ui_build::AddGlyph(*lock, "lock", icon::kLock, RectLayout::Stretch(), 40, Color::White());

    lockedStatus = AddPlate(
        *this, "lockedStatus",
        RectLayout::Anchored({0.5f, 0}, {0, 16 + kTagHeight / 2}, {size.x - 40, kTagHeight}), kTag,
        kTagHeight / 2);
    if (index % 2 == 0) {
        AddCoin(*lockedStatus, "coin",
                RectLayout::Anchored({0.5f, 0.5f}, {-50, 0}, {kTagHeight - 20, kTagHeight - 20}));
        // The text holds until SetPrice replaces it. Only even cells create this label, so
        // m_priceText stays null in odd ones.
        m_priceText = lockedStatus->AddChild<engine::Text>("price", "500");
        m_priceText->SetLayout(RectLayout::Anchored({0.5f, 0.5f}, {30, 0}, {130, kTagHeight}));
        m_priceText->SetFontSize(ui_style::kBodySize);
        m_priceText->SetColor(ui_style::kCoin);
    } else {
        ui_build::AddGlyph(*lockedStatus, "film", icon::kFilm,
                           RectLayout::Anchored({0.5f, 0.5f}, {-60, 0}, {50, 50}), 36,
                           ui_style::kAdvert);
        auto* free = lockedStatus->AddChild<LocText>("free", "idt_Free");
        free->SetLayout(RectLayout::Anchored({0.5f, 0.5f}, {25, 0}, {130, kTagHeight}));
        free->SetFontSize(ui_style::kSmallSize);
        free->SetColor(Color::White());
    }
    // Locked with the condition unmet: the tag greys out.
    conditionFalseLockedStatus = AddPlate(
        *this, "conditionFalseLockedStatus",
        RectLayout::Anchored({0.5f, 0}, {0, 16 + kTagHeight / 2}, {size.x - 40, kTagHeight}),
        kTagOff, kTagHeight / 2);

    // In use: a green tick in the corner and a green frame.
    check = AddChild<engine::Widget>("check");
    check->SetLayout(RectLayout::Stretch());
    auto* badge =
        AddBadge(*check, "tick", {size.x / 2 - 44, size.y / 2 - 44}, 64, ui_style::kPrimary);
    ui_build::AddGlyph(*badge, "icon", icon::kCheck, RectLayout::Stretch(), 36);
    auto* inUse = AddPlate(
        *check, "inUseTag",
        RectLayout::Anchored({0.5f, 0}, {0, 16 + kTagHeight / 2}, {size.x - 40, kTagHeight}),
        ui_style::kPrimary, kTagHeight / 2);
    auto* inUseText = inUse->AddChild<LocText>("label", "idt_InUse");
    inUseText->SetLayout(RectLayout::Stretch());
    inUseText->SetFontSize(ui_style::kSmallSize);
    inUseText->SetColor(Color::White());

    // Owned, not in use: a "Use" tag.
    useStatus = AddPlate(
        *this, "useStatus",
        RectLayout::Anchored({0.5f, 0}, {0, 16 + kTagHeight / 2}, {size.x - 40, kTagHeight}),
        Color::Hex("#4C7DF0"), kTagHeight / 2);
    auto* useText = useStatus->AddChild<LocText>("label", "idt_Use");
    useText->SetLayout(RectLayout::Stretch());
    useText->SetFontSize(ui_style::kSmallSize);
    useText->SetColor(Color::White());

    // Must come after every marker exists, because Show uses them all without a null check.
    Lock();
}

void ContentField::InitializeContent(int index, std::function<void(int)> onUseClick) {
    // Binding again replaces the earlier callback, so one tap never runs two. Listeners on the
    // button's other events are left alone.
    contentFieldBtn->onClick.RemoveAllListeners();
    contentFieldBtn->onClick.AddListener(
        [index, onUseClick = std::move(onUseClick)] { onUseClick(index); });
}

void ContentField::RefreshContent(int index, ItemType itemType) {
    contentFieldItem->Show(itemType, index);
}

void ContentField::SetPrice(int price) {
    // Odd cells have no price label, so the page can call this on every cell alike.
    if (m_priceText)
        m_priceText->SetText(Loc::CountText(price));
}

void ContentField::Show(bool locked, bool conditionFalse, bool selected, bool owned) {
    lockedItem->SetActive(locked);
    lockedStatus->SetActive(locked);
    conditionFalseLockedStatus->SetActive(conditionFalse);
    check->SetActive(selected);
    useStatus->SetActive(owned);
    // Only the unmet condition disables the button. The cell in use stays enabled, and the page
    // ignores taps on it.
    contentFieldBtn->SetInteractable(!conditionFalse);
}

void ContentField::Lock() {
    Show(true, false, false, false);
}
void ContentField::ConditionFalseLock() {
    // The lock tag stays on under the grey one, so the page still counts the cell as locked and
    // can return it to Lock later.
    Show(true, true, false, false);
}
void ContentField::Deselect() {
    Show(false, false, false, true);
}
void ContentField::Select() {
    Show(false, false, true, false);
}

}  // namespace decant
