#pragma once

namespace decant::accessibility {

// The accessibility options, kept in settings.json under these keys (ints: 0 off, 1 on; the text
// size 0 normal, 1 large).
inline constexpr const char* kColorSymbolsKey = "colorSymbols";
inline constexpr const char* kReducedMotionKey = "reducedMotion";
inline constexpr const char* kLargeTextKey = "largeText";

enum class TextSize { Normal, Large };

bool ColorSymbols();
// Saves the choice and hands it to the board.
void SetColorSymbols(bool on);
// Without a saved choice, what the system asks for (a browser's prefers-reduced-motion).
bool ReducedMotion();
// Saves the choice and hands it to the engine; turning it on rests every ambient pulse.
void SetReducedMotion(bool on);
TextSize ChosenTextSize();
void SetTextSize(TextSize size);

// At start-up, the saved choices to the engine (text size, reduced motion) and, when a board
// exists, to the board. Safe to call again.
void ApplyAtStart();

}  // namespace decant::accessibility
