#pragma once

#include <functional>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/math.h"

namespace decant {

struct LevelData;

// What the board needs from outside its folder: the flow (current level, challenge state,
// finishing), the guide, the main page, the player record, audio and particles. The flow fills
// these at scene set-up; an empty slot is logged once and the board carries on with a neutral
// value, so the board runs headless in tests with only the slots a test cares about.
struct BoardHooks {
    enum class Particle { Complete, Settle };

    // ----- flow -----
    // The level on the board (GameController::LevelData); null when none.
    std::function<const LevelData*()> levelData;
    // A sign-in challenge or a normal challenge is running.
    std::function<bool()> inChallengeLevel;
    // GameController::SetBottleClicked(true): starts a time allowance's clock.
    std::function<void()> bottleClicked;
    // Extra moves granted by retries of the current challenge (GameController::retrySteps).
    std::function<int()> retrySteps;
    std::function<void()> finishLevel;  // GameController::FinishLevel

    // ----- pages -----
    std::function<void()> updateChallengeSteps;      // MainPage::UpdateChallengeSteps
    std::function<void()> openChallengeLevelFailed;  // open the page ChallengeLevelFailed
    std::function<void()> bottleGuideDisplay;        // GuideController::BottleGuideDisplay
    std::function<void()> bottleTapGuideHide;        // GuideController::BottleTapGuideHide
    std::function<void()> bottleLocked;              // GuideController::ShowBottleLocked
    // The player may still add a bottle to this board (the main page's extra-bottle button).
    std::function<bool()> extraBottleOffered;
    // The board was built again: the dead-end strip and hint drop what they showed at once, not a
    // frame later over the new board.
    std::function<void()> boardRebuilt;

    // ----- player record (read only) -----
    std::function<int()> curLevelIndex;
    std::function<std::string()> selectedBottleName;
    std::function<std::string()> selectedCapName;
    // The background's at its start; unset is no error: the database's first.
    std::function<std::string()> selectedBgName;

    // ----- effects -----
    // A named clip of the audio controller ("PopUp", "Victory", "FillUp", "PourNegeative").
    std::function<void(const std::string&)> playSound;
    // The pour clip table, by whole amount − 1.
    std::function<void(int)> playPourSound;
    std::function<void(int milliseconds)> vibrate;
    std::function<void(Particle, engine::Vec3 position, float seconds)> playParticle;
};

namespace board_hooks {

// Writes "BoardHooks: <slot> is not set" the first time the board finds a slot empty.
void ReportMissing(const char* slot);

// The slot's answer, or `fallback` when it is empty.
template <class R, class... Params>
R Ask(const std::function<R(Params...)>& slot, const char* name, std::type_identity_t<R> fallback,
      auto&&... args) {
    if (!slot) {
        ReportMissing(name);
        return fallback;
    }
    return slot(std::forward<decltype(args)>(args)...);
}

template <class... Params>
void Call(const std::function<void(Params...)>& slot, const char* name, auto&&... args) {
    if (!slot) {
        ReportMissing(name);
        return;
    }
    slot(std::forward<decltype(args)>(args)...);
}

}  // namespace board_hooks

}  // namespace decant
