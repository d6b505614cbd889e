/*
 * Sets the engine's time scale: 1 for play, 0 for pause, and the given number itself when sped up.
 */
#include "record/time_controller.h"

#include "engine/time.h"

namespace decant {

TimeController::TimeController() {
    m_deltaTime = 1.0f / 60.0f;
}

void TimeController::StartGame() {
    engine::Time::SetTimeScale(1);
}

void TimeController::PauseGame() {
    engine::Time::SetTimeScale(0);
}

void TimeController::SpeedUpGame(int index) {
    engine::Time::SetTimeScale(float(index));
}

}  // namespace decant
