#pragma once

#include "puzzle/content_records.h"

namespace decant {

// Granting a sign-in challenge's item rewards to the player record.
namespace challenge_reward_grant {

// The first item reward by its type (amounts times `multiple`; a skin or background is unlocked,
// selected and shown on the board), then a second item reward when it is an amount. A record
// without item rewards, or an index outside the skin or background list, grants nothing of it
// and leaves an error line. Saves the record.
void AddRewardItem(const ChallengeRewardData& reward, int multiple);

// Unlocks skin or background `index`, then selects it and puts it on the board through the
// shop, whose tab moves to that kind. False, with an error line, when the index is not in its
// list.
bool ApplyCosmetic(RewardType type, int index);

}  // namespace challenge_reward_grant

}  // namespace decant
