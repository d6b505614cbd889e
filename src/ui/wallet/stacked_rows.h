#pragma once

#include <algorithm>
#include <vector>

#include "engine/ui/widget.h"

namespace decant::wallet_rows {

// Lays the shown rows out top down across the content's width, `rowHeight` tall and `gap` apart,
// with `padding` above the first and below the last; the content's height follows them, so the
// scroll view scrolls exactly as far as the rows reach.
template <class Row>
void StackRows(const std::vector<Row*>& rows, engine::Widget& content, float rowHeight,
               float padding, float gap) {
    float y = padding;
    for (Row* row : rows) {
        if (!row->activeSelf())
            continue;
        engine::RectLayout layout;
        layout.anchorMin = {0, 1};
        layout.anchorMax = {1, 1};
        layout.pivot = {0.5f, 1};
        layout.anchoredPosition = {0, -y};
        layout.sizeDelta = {0, rowHeight};
        row->SetLayout(layout);
        y += rowHeight + gap;
    }
    content.SetSizeDelta({0, std::max(0.0f, y - gap + padding)});
}

}  // namespace decant::wallet_rows
