/*
 * Walks the settings page as a chain of stages, one for each call of Step that is due. A stage
 * first checks what the press of the stage before it did, then notes the value the next press will
 * change, presses, and moves on only if the button took the press. Switches are pressed twice, so
 * the player's sound, quick-taps and warning choices end as they began, while speed, accessibility
 * and language stay changed. Any broken check goes through Fail, which ends the visit and keeps
 * its reason for the caller.
 */
#include "app/auto_player_settings.h"

#include <fmt/format.h>

#include "board/bottles_manager.h"
#include "engine/accessibility.h"
#include "engine/log.h"
#include "engine/settings.h"
#include "engine/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/input.h"
#include "flow/accessibility_settings.h"
#include "flow/dead_end_warning_setting.h"
#include "flow/quick_taps_setting.h"
#include "record/record_manager.h"
#include "ui/audio_controller.h"
#include "ui/language_list.h"
#include "ui/language_preference.h"
#include "ui/loc.h"
#include "ui/loc_text.h"
#include "ui/ui_controller.h"

namespace decant {

namespace {

constexpr const char* kPanel = "Info/trans/";

// Real time, because the visit itself changes the game's time scale: on the game clock its pauses
// and its time limit would change length with the chosen speed.
double Now() {
    return engine::Time::realtimeSinceStartup();
}

// The first showing label below `node` that shows its own term key.
const LocText* UntranslatedLabel(const engine::Node& node) {
    // A hidden node ends the search of its whole branch, so labels on closed pages are not judged.
    // A node is tested before its children, and the children in order.
    if (!node.activeInHierarchy())
        return nullptr;
    if (auto* label = dynamic_cast<const LocText*>(&node); label && label->text() == label->term())
        return label;
    for (const auto& child : node.children())
        if (const LocText* found = UntranslatedLabel(*child))
            return found;
    return nullptr;
}

}  // namespace

void AutoPlayerSettings::Fail(const std::string& why) {
    // The first reason wins: a caller may add a broader one after Press has already failed, as
    // PickNextLanguage does, and the more exact message must survive.
    if (m_failure.empty())
        m_failure = "settings: " + why;
    m_stage = Stage::Idle;
}

bool AutoPlayerSettings::Press(const std::string& button) {
    const std::string path = std::string(kPanel) + button;
    engine::ClickResult result = engine::ClickByPath(m_canvas, path);
    // Two outcomes are kept apart. A click that cannot be made fails the visit; a button found but
    // not interactable only returns false, which leaves most stages where they are, to check and
    // press again at the next step until the time limit.
    if (!result) {
        Fail("cannot click " + path + ": " + result.error);
        return false;
    }
    return result.interactable;
}

bool AutoPlayerSettings::Start() {
    engine::ClickResult result = engine::ClickByPath(m_canvas, "Main/btnSetting");
    // No failure is recorded here: a settings button that cannot be pressed now just means no
    // visit.
    if (!result || !result.interactable)
        return false;
    m_stage = Stage::Opening;
    // Must be empty at the start, since a filled value tells the LanguageList stage that the list
    // has already been shut once in this visit.
    m_languageBefore.clear();
    m_started = Now();
    m_nextStep = Now() + kStepSeconds;
    return true;
}

bool AutoPlayerSettings::Step() {
    if (m_stage == Stage::Idle)
        return false;
    // A visit takes 14 steps, or 16 when the list is shut first, so at 0.5 s each it needs at
    // least 7 or 8 of its 10 seconds. The rest is all there is for repeated presses and a slow
    // closing; a new stage uses up some of it.
    if (Now() - m_started > kTimeoutSeconds) {
        Fail("the visit did not end");
        return false;
    }
    if (Now() < m_nextStep)
        return true;
    m_nextStep = Now() + kStepSeconds;
    const RecordData& record = RecordManager::RecordData();
    switch (m_stage) {
        case Stage::Idle:
            return false;
        case Stage::Opening:
            if (!UIController::IsOpened(UIPageId::Info)) {
                Fail("the settings button opened no settings page");
                return false;
            }
            // Noted before the first press, so the two checks that follow hold whether the player
            // had the sound on or off.
            m_soundBefore = AudioController::SoundEnabled();
            if (Press("soundBtn"))
                m_stage = Stage::SoundOff;
            break;
        case Stage::SoundOff:
            if (AudioController::SoundEnabled() == m_soundBefore) {
                Fail("the sound button did not switch the sound");
                return false;
            }
            if (Press("soundBtn"))
                m_stage = Stage::SoundOn;
            break;
        case Stage::SoundOn:
            if (AudioController::SoundEnabled() != m_soundBefore) {
                Fail("a second press of the sound button did not switch it back");
                return false;
            }
            m_speedBefore = record.SpeedUpScale;
            if (Press("shopBtn"))
                m_stage = Stage::Speed;
            break;
        case Stage::Speed: {
            // An odd speed must become 2 and an even one 1: from 1 the button gives 2, from 2 it
            // gives 1. The record is checked first, then the time scale, so a speed that was saved
            // but not applied is caught too.
            const int expected = m_speedBefore % 2 != 0 ? 2 : 1;
            if (record.SpeedUpScale != expected) {
                Fail(fmt::format("the speed button set the speed {} (from {}), not {}",
                                 record.SpeedUpScale, m_speedBefore, expected));
                return false;
            }
            const float scale = engine::Time::timeScale();
            if (scale != float(expected)) {
                Fail(fmt::format("the game runs at {:g} times after choosing speed {}", scale,
                                 expected));
                return false;
            }
            engine::Log::Info(fmt::format("autoplay: game speed {}", expected));
            // Two values are needed because the saved choice and the taps in effect on the board
            // can differ when the run has fixed its taps.
            m_quickTapsChosenBefore = quick_taps::Chosen();
            m_quickTapsBefore = BottlesManager::Instance().QuickTaps();
            if (Press("quickTapsBtn"))
                m_stage = Stage::QuickTapsSwitched;
            break;
        }
        case Stage::QuickTapsSwitched:
        case Stage::QuickTapsBack: {
            // Both stages share their checks: after the first press the saved choice must be the
            // opposite of the one noted, after the second the same again.
            const bool back = m_stage == Stage::QuickTapsBack;
            if (quick_taps::Chosen() !=
                (back ? m_quickTapsChosenBefore : !m_quickTapsChosenBefore)) {
                Fail("the quick-taps switch did not switch the saved choice");
                return false;
            }
            // A run that fixed its taps keeps them whatever the player chooses.
            const BottlesManager& board = BottlesManager::Instance();
            // With fixed taps the board must still show the value noted before the press, even
            // though the saved choice has flipped; otherwise it must follow the choice.
            const bool expected = board.QuickTapsFixed() ? m_quickTapsBefore : quick_taps::Chosen();
            if (board.QuickTaps() != expected) {
                Fail(board.QuickTapsFixed()
                         ? "the quick-taps switch changed the taps of a scripted run"
                         : "the quick-taps switch did not reach the board");
                return false;
            }
            if (!back) {
                if (Press("quickTapsBtn"))
                    m_stage = Stage::QuickTapsBack;
                break;
            }
            m_warningBefore = dead_end_warning::Chosen();
            if (Press("deadEndWarningBtn"))
                m_stage = Stage::WarningSwitched;
            break;
        }
        case Stage::WarningSwitched:
        case Stage::WarningBack: {
            const bool back = m_stage == Stage::WarningBack;
            // The saved choice and the running check must agree after each press. If the warning
            // was on, both must read false after the first press and true after the second.
            const bool expected = back ? m_warningBefore : !m_warningBefore;
            if (dead_end_warning::Chosen() != expected ||
                BottlesManager::Instance().check().watching() != expected) {
                Fail("the dead-end warning switch did not switch the saved choice and the check");
                return false;
            }
            if (!back) {
                if (Press("deadEndWarningBtn"))
                    m_stage = Stage::WarningBack;
                break;
            }
            // The links hand their address to the system's browser; the page stays.
            Press("userProtocol");
            Press("privacyPolicy");
            m_stage = Stage::Links;
            break;
        }
        case Stage::Links:
            if (!UIController::IsOpened(UIPageId::Info)) {
                Fail("a policy link closed the settings page");
                return false;
            }
            if (Press("accessibility/row"))
                m_stage = Stage::AccessibilityOpened;
            break;
        case Stage::AccessibilityOpened:
            if (!ChooseAccessibility())
                return false;
            m_stage = Stage::AccessibilityChosen;
            break;
        case Stage::AccessibilityChosen:
            if (!CheckAccessibility())
                return false;
            // The sheet is closed only after its options have been checked, and the language row
            // is then pressed in the same step.
            Press("accessibilitySheet/closeBtn");
            if (Press("language/row"))
                m_stage = Stage::LanguageList;
            break;
        case Stage::LanguageList:
            // Every other visit first shuts the list by its close button: nothing may change.
            if (m_visits % 2 == 1 && m_languageBefore.empty()) {
                // Filling this value also marks the shutting as done, so when the list is opened
                // again the condition above is false and a language is picked.
                m_languageBefore = Loc::CurrentLanguage();
                if (Press("language/list/closeBtn"))
                    m_stage = Stage::LanguageListClosed;
                break;
            }
            if (!PickNextLanguage())
                return false;
            m_stage = Stage::LanguagePicked;
            break;
        case Stage::LanguageListClosed:
            if (Loc::CurrentLanguage() != m_languageBefore) {
                Fail("closing the language list switched to " + Loc::CurrentLanguage());
                return false;
            }
            if (Press("language/row"))
                m_stage = Stage::LanguageList;
            break;
        case Stage::LanguagePicked:
            // Checked in order: the language in effect, the one saved in the settings, then the
            // labels, whose failure message names the picked language.
            if (Loc::CurrentLanguage() != m_languagePicked) {
                Fail("picking " + m_languagePicked + " left the game in " + Loc::CurrentLanguage());
                return false;
            }
            if (engine::Settings::GetString(language_preference::kSettingKey) != m_languagePicked) {
                Fail("the pick of " + m_languagePicked + " was not kept in the settings");
                return false;
            }
            if (!CheckLabelsTranslated())
                return false;
            engine::Log::Info("autoplay: language " + m_languagePicked);
            if (Press("closeBtn"))
                m_stage = Stage::Closing;
            break;
        case Stage::Closing:
            // Waits for the page to go, within the visit's time limit. Only then does m_visits
            // grow, so a failed visit leaves the next one with the same accessibility turn and the
            // same choice about shutting the list.
            if (UIController::IsOpened(UIPageId::Info))
                return true;
            ++m_visits;
            m_stage = Stage::Idle;
            return false;
    }
    return m_failure.empty();
}

namespace {

// This visit's accessibility options: one on in turn, then none.
struct AccessibilityPlan {
    bool colorSymbols = false, reducedMotion = false, largeText = false;
};

// Visits 0 to 3 give symbols, reduced motion, large text and nothing; visit 5 gives 5 % 4 = 1,
// reduced motion. The turn without options checks that they can all be switched off again.
AccessibilityPlan PlanFor(int visit) {
    constexpr int kTurns = 4;
    const int turn = visit % kTurns;
    return {turn == 0, turn == 1, turn == 2};
}

}  // namespace

bool AutoPlayerSettings::ChooseAccessibility() {
    const AccessibilityPlan plan = PlanFor(m_visits);
    // These two buttons toggle, so each is pressed only when the option differs from the plan; a
    // needless press would undo it. The text size has a button for each value and can be pressed
    // regardless.
    if (accessibility::ColorSymbols() != plan.colorSymbols)
        Press("accessibilitySheet/colorSymbolsBtn");
    if (accessibility::ReducedMotion() != plan.reducedMotion)
        Press("accessibilitySheet/reducedMotionBtn");
    Press(plan.largeText ? "accessibilitySheet/textLargeBtn" : "accessibilitySheet/textNormalBtn");
    return m_failure.empty();
}

bool AutoPlayerSettings::CheckAccessibility() {
    const AccessibilityPlan plan = PlanFor(m_visits);
    // First what the board and the engine apply, then what the settings keep, so the message tells
    // which side missed the change. The plan is worked out anew from m_visits, which does not
    // change within a visit.
    const bool large = engine::Accessibility::TextScale() > 1;
    if (BottlesManager::Instance().ColorSymbols() != plan.colorSymbols ||
        engine::Accessibility::ReducedMotion() != plan.reducedMotion || large != plan.largeText) {
        Fail(fmt::format(
            "the accessibility sheet left symbols {}, reduced motion {}, large text {}"
            " (chosen {}, {}, {})",
            BottlesManager::Instance().ColorSymbols(), engine::Accessibility::ReducedMotion(),
            large, plan.colorSymbols, plan.reducedMotion, plan.largeText));
        return false;
    }
    if (accessibility::ColorSymbols() != plan.colorSymbols ||
        accessibility::ReducedMotion() != plan.reducedMotion ||
        (accessibility::ChosenTextSize() == accessibility::TextSize::Large) != plan.largeText) {
        Fail("the accessibility options were not kept in the settings");
        return false;
    }
    engine::Log::Info(fmt::format("autoplay: colour symbols {}, reduced motion {}, large text {}",
                                  plan.colorSymbols, plan.reducedMotion, plan.largeText));
    return true;
}

bool AutoPlayerSettings::PickNextLanguage() {
    const auto& languages = Loc::Languages().Languages;
    size_t current = 0;
    while (current < languages.size() && languages[current].Code != Loc::CurrentLanguage())
        ++current;
    // Wraps round at the end: with 5 languages, index 4 leads to (4 + 1) % 5 = 0. The list must
    // not be empty, as its size is the divisor.
    const size_t next = (current + 1) % languages.size();
    m_languagePicked = languages[next].Code;
    // Unlike the other stages, an option that is not interactable fails the visit here instead of
    // being tried again.
    if (!Press("language/list/options/" + std::to_string(next))) {
        Fail("the language list offers no " + m_languagePicked);
        return false;
    }
    return m_failure.empty();
}

bool AutoPlayerSettings::CheckLabelsTranslated() {
    if (const LocText* label = UntranslatedLabel(m_canvas)) {
        Fail(label->Path() + " has no " + m_languagePicked + " text for " + label->term());
        return false;
    }
    return true;
}

}  // namespace decant
