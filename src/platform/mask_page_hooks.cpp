/*
 * Keeps an open and a close callback in one static pair, which Set replaces together.
 */
#include "platform/mask_page_hooks.h"

namespace decant {

namespace {
struct Slots {
    std::function<void()> open, close;
};
Slots& Hooks() {
    static Slots slots;
    return slots;
}
}  // namespace

void MaskPageHooks::Set(std::function<void()> open, std::function<void()> close) {
    Hooks() = {std::move(open), std::move(close)};
}

void MaskPageHooks::Open() {
    // Runs a copy, so the callback may itself call Set or Reset without being destroyed midway.
    if (auto open = Hooks().open)
        open();
}

void MaskPageHooks::Close() {
    if (auto close = Hooks().close)
        close();
}

}  // namespace decant
