#pragma once

#include "engine/messenger.h"

// Every event of the game, with its argument types. Code that sends or hears an event names it
// from here, never as a string of its own.
namespace decant::events {

// The level count (the record's MaxCurLevelIndex), when the current level index is set.
inline constexpr engine::Event<int> OnLevelUpdate{"OnLevelUpdate"};
// The coin count, whenever it is set.
inline constexpr engine::Event<int> OnCoinUpdate{"OnCoinUpdate"};
// The record's coin count, or the board's running tap count on the first level.
inline constexpr engine::Event<int> OnFirstGuideUpdate{"OnFirstGuideUpdate"};
// The cash pool, whenever it is set. Nothing in the game listens.
inline constexpr engine::Event<double> OnCashUpdate{"OnCashUpdate"};
// A pour ended and no move seems possible (always true).
inline constexpr engine::Event<bool> OnNoSteps{"OnNoSteps"};
// A challenge level was entered (always true).
inline constexpr engine::Event<bool> OnEnterChallengeLevel{"OnEnterChallengeLevel"};
// The main page refreshes its extra-bottle button. Nothing in the game sends it.
inline constexpr engine::Event<bool> OnExtraBottleButton{"OnExtraBottleButton"};
// Undos were bought: the main page refreshes its undo button.
inline constexpr engine::Event<> OnExtraUndoButton{"OnExtraUndoButton"};
// The settle page opened: the wallet refreshes its tiers, open or not.
inline constexpr engine::Event<> OnWalletUpdate{"OnWalletUpdate"};
// The normal-challenge confirmation page was closed, or its reward taken.
inline constexpr engine::Event<> OnNormalChallengeConfirmClose{"OnNormalChallengeConfirmClose"};
inline constexpr engine::Event<> OnNormalChallengeConfirmReward{"OnNormalChallengeConfirmReward"};
// The red envelope's amount handed to the settle page. Nothing in the game listens.
inline constexpr engine::Event<double> OnRedEnvelopeInSettleUpdate{"OnRedEnvelopeInSettleUpdate"};

}  // namespace decant::events
