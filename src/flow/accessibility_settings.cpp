/*
 * Reads and writes the accessibility options as 0 or 1 in the settings and passes them on to the
 * engine and the board. The setters save first and then apply; ApplyAtStart applies what is stored
 * without saving it, so a system default is never recorded as the player's choice.
 */
#include "flow/accessibility_settings.h"

#include "board/bottles_manager.h"
#include "engine/accessibility.h"
#include "engine/platform_services.h"
#include "engine/settings.h"
#include "engine/tween_manager.h"

namespace decant::accessibility {

namespace {

bool Flag(const char* key, bool defaultValue) {
    return engine::Settings::GetInt(key, defaultValue ? 1 : 0) != 0;
}

void ApplyReducedMotion(bool on) {
    const bool was = engine::Accessibility::ReducedMotion();
    engine::Accessibility::SetReducedMotion(on);
    // Ambient tweens are rewound only on the change from off to on, which is why the old value is
    // read before the new one is set.
    if (on && !was)
        engine::TweenManager::RewindAmbient();
}

void ApplyTextSize(TextSize size) {
    engine::Accessibility::SetTextScale(
        size == TextSize::Large ? engine::Accessibility::kLargeTextScale : 1.0f);
}

}  // namespace

bool ColorSymbols() {
    return Flag(kColorSymbolsKey, false);
}

void SetColorSymbols(bool on) {
    engine::Settings::SetInt(kColorSymbolsKey, on ? 1 : 0);
    if (BottlesManager::HasInstance())
        BottlesManager::Instance().SetColorSymbols(on);
}

bool ReducedMotion() {
    // The system's preference is just the default: a saved 0 keeps motion on even where the system
    // asks for less.
    return Flag(kReducedMotionKey,
                engine::PlatformServices::Current().SystemPrefersReducedMotion());
}

void SetReducedMotion(bool on) {
    engine::Settings::SetInt(kReducedMotionKey, on ? 1 : 0);
    ApplyReducedMotion(on);
}

TextSize ChosenTextSize() {
    return Flag(kLargeTextKey, false) ? TextSize::Large : TextSize::Normal;
}

void SetTextSize(TextSize size) {
    engine::Settings::SetInt(kLargeTextKey, size == TextSize::Large ? 1 : 0);
    ApplyTextSize(size);
}

void ApplyAtStart() {
    ApplyReducedMotion(ReducedMotion());
    ApplyTextSize(ChosenTextSize());
    if (BottlesManager::HasInstance())
        BottlesManager::Instance().SetColorSymbols(ColorSymbols());
}

}  // namespace decant::accessibility
