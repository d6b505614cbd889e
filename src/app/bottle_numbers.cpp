/*
 * Shows a number under each bottle on the board. The constructor makes a fixed set of hidden
 * labels once; Update then asks the given callback for the bottles' screen rectangles and shows,
 * hides and moves those labels to match. A label's place in m_labels is its bottle's place in the
 * list.
 */
#include "app/bottle_numbers.h"

#include <string>

#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "ui/ui_style.h"

namespace decant {

namespace {

// Below the bottle's foot, clear of the bottle under it on a two-row board.
constexpr float kGapUnits = 8;

}  // namespace

BottleNumbers::BottleNumbers(Bottles bottles)
    : engine::Widget("BottleNumbers"), m_bottles(std::move(bottles)) {
    SetLayout(engine::RectLayout::Stretch());
    for (int i = 0; i < kMaxBottles; ++i) {
        // Only the last digit is shown: index 0 reads 1, index 8 reads 9 and index 9 reads 0.
        auto* label = AddChild<engine::Text>(std::to_string(i), std::to_string((i + 1) % 10));
        label->SetFontSize(kFontSize);
        label->SetColor(engine::Color::White().WithAlpha(0.85f));
        label->SetShadow(ui_style::kTextShadow, 2);
        label->SetLayout(engine::RectLayout::Anchored({0, 0}, {0, 0}, {60, 40}, {0.5f, 1}));
        label->SetActive(false);
        m_labels.push_back(label);
    }
}

void BottleNumbers::Update() {
    const std::vector<std::optional<engine::Rect>> bottles =
        m_bottles ? m_bottles() : std::vector<std::optional<engine::Rect>>{};
    const engine::Canvas* owner = canvas();
    // A board with more bottles than labels gets no numbers at all, rather than numbers on some of
    // its bottles.
    const bool show = owner && !bottles.empty() && int(bottles.size()) <= kMaxBottles;
    for (size_t i = 0; i < m_labels.size(); ++i) {
        // An entry without a rectangle hides its own label only; the other bottles keep their
        // numbers.
        const bool here = show && i < bottles.size() && bottles[i].has_value();
        if (m_labels[i]->activeSelf() != here)
            m_labels[i]->SetActive(here);
        if (!here)
            continue;
        const engine::Rect& r = *bottles[i];
        const engine::Vec2 foot = owner->ScreenToCanvas({r.x + r.w / 2, r.y + r.h});
        // Screen y grows downwards, so the foot is r.y + r.h; canvas y grows upwards, so the gap
        // is subtracted: a foot at 200 puts the label at 192.
        const engine::Vec2 at{foot.x, foot.y - kGapUnits};
        if (m_labels[i]->anchoredPosition() != at)
            m_labels[i]->SetAnchoredPosition(at);
    }
}

}  // namespace decant
