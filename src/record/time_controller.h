#pragma once

#include "engine/singleton.h"

namespace decant {

// The game's speed: the engine's time scale, 1 for normal play and 2 for double speed. The only
// place that sets it for that purpose, so board animations on scaled time follow the player's
// choice while real-time page animations do not.
class TimeController : public engine::Singleton<TimeController> {
public:
    TimeController();

    static void StartGame();  // speed 1
    static void PauseGame();  // speed 0
    static void SpeedUpGame(int index);

    // Set to one frame at 60 fps when the controller is created; nothing reads it.
    static float DeltaTime() { return Instance().m_deltaTime; }
    static void SetDeltaTime(float value) { Instance().m_deltaTime = value; }

private:
    float m_deltaTime = 0;
};

}  // namespace decant
