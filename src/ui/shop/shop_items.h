#pragma once

#include <string>
#include <vector>

#include "puzzle/puzzle_types.h"

// The shop's items of each kind, as the content database lists them and the player record owns
// and selects them.
namespace decant::shop_items {

// The record's owned names of a kind, in unlock order, and its selected name ("" when none).
const std::vector<std::string>& OwnedNames(ItemType kind);
std::string SelectedName(ItemType kind);
// The names of the database's list of a kind, in list order.
std::vector<std::string> ItemNames(ItemType kind);
// The index of the first item of that kind named `name`; -1 when none is.
int IndexOfName(ItemType kind, const std::string& name);
// Unlocks item `index` of `kind` and makes it the one in use (an index past the list: nothing).
void UnlockAndSelect(ItemType kind, int index);

}  // namespace decant::shop_items
