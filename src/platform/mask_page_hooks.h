#pragma once

#include <functional>

namespace decant {

// The advert handlers' back-reference to the page controller: while the host shows an
// interstitial, the game's blocking Mask page covers the board. The page controller fills the
// slots when it starts; until then opening and closing do nothing. Each platform bridge has one.
struct MaskPageSlots {
    std::function<void()> open, close;

    void Open() const {
        if (open)
            open();
    }
    void Close() const {
        if (close)
            close();
    }
};

// The wiring's way to the current bridge's slots.
class MaskPageHooks {
public:
    static void Set(std::function<void()> open, std::function<void()> close);
    static void Open();
    static void Close();
    // Empties both slots (a page controller going away).
    static void Reset() { Set({}, {}); }
};

}  // namespace decant
