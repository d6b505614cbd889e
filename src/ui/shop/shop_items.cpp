/*
 * Bridges three parallel sets of data, one per item kind: the content database supplies names in
 * list order, and the player record holds which names are owned and selected. Items are matched by
 * name, while callers work with list indexes, so ItemNames and IndexOfName convert between the
 * two. UnlockAndSelect changes the record only; the shop page then updates the board through
 * ChangeOptions and saves.
 */
#include "ui/shop/shop_items.h"

#include "flow/game_controller.h"
#include "record/record_manager.h"

namespace decant::shop_items {

const std::vector<std::string>& OwnedNames(ItemType kind) {
    RecordData& record = Record();
    switch (kind) {
        case ItemType::Background:
            return record.UnlockBgNames();
        case ItemType::Bottle:
            return record.UnlockedBottleNames();
        case ItemType::Cap:
            break;
    }
    // Cap leaves the switch for this return, which also covers a value outside the three kinds.
    return record.UnlockedCapNames();
}
std::string SelectedName(ItemType kind) {
    RecordData& record = Record();
    switch (kind) {
        case ItemType::Background:
            // The record's selection is optional; value_or gives callers a plain string to pass to
            // IndexOfName.
            return record.SelectedBgName().value_or("");
        case ItemType::Bottle:
            return record.SelectedBottleName().value_or("");
        case ItemType::Cap:
            break;
    }
    return record.SelectCapName().value_or("");
}

std::vector<std::string> ItemNames(ItemType kind) {
    const PuzzleDatabase& db = GameController::LevelDatabase();
    std::vector<std::string> names;
    auto collect = [&names](const auto& list) {
        for (const auto& item : list)
            names.push_back(item.Name);
    };
    switch (kind) {
        case ItemType::Background:
            collect(db.BackGrounds);
            break;
        case ItemType::Bottle:
            collect(db.Skins);
            break;
        case ItemType::Cap:
            collect(db.Caps);
            break;
    }
    return names;
}

// If two items share a name, the lower index wins.
int IndexOfName(ItemType kind, const std::string& name) {
    const std::vector<std::string> names = ItemNames(kind);
    for (size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name)
            return int(i);
    }
    return -1;
}

void UnlockAndSelect(ItemType kind, int index) {
    const std::vector<std::string> names = ItemNames(kind);
    // The negative test must come first: cast to size_t, -1 would become a huge number.
    if (index < 0 || size_t(index) >= names.size())
        return;
    const std::string& name = names[size_t(index)];
    RecordData& record = Record();
    switch (kind) {
        case ItemType::Background:
            record.UnlockBg(name);
            record.SetSelectedBgName(name);
            break;
        case ItemType::Bottle:
            record.UnlockBottle(name);
            record.SetSelectedBottleName(name);
            break;
        case ItemType::Cap:
            record.UnlockCap(name);
            record.SetSelectCapName(name);
            break;
    }
}

}  // namespace decant::shop_items
