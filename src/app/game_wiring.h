#pragma once

namespace decant {

// Every cross-reference of the game scene, connected in one place: the board's hooks into the
// flow, the record, the pages, the guide, audio; the background's record reading; the flow's and
// the advert handlers' way to the page controller. The objects must exist (GameContext builds
// them first); each hook calls through the objects' static accessors, so it follows the context.
void WireGame();
// Its two halves, for tests that build a part of the scene: every board hook and the
// background's record reading; the flow's and the advert handlers' way to the page controller.
void WireBoard();
void WirePageController();

}  // namespace decant
