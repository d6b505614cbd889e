#pragma once

#include <functional>

namespace decant {

// The advert handlers' back-reference to the page controller: while the host shows an
// interstitial, the game's blocking Mask page covers the board. The page controller fills the
// slots when it starts; until then opening and closing do nothing.
class MaskPageHooks {
public:
    static void Set(std::function<void()> open, std::function<void()> close);
    static void Open();
    static void Close();
    // Empties both slots (tests; a page controller going away).
    static void Reset() { Set({}, {}); }
};

}  // namespace decant
