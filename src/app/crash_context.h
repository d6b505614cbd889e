#pragma once

#include "engine/app.h"

namespace decant {

class RunRecorder;

// Tells the crash reporter what the game is doing: the level on the board each frame, and the
// run's inputs so far as a replay when they are being kept (`recorder`, may be null).
// DECANT_CRASH_FOR_TEST ("terminate" or "abort") crashes the game on purpose a few frames in,
// for the test of the report; it is read only here and listed nowhere for players.
void ArmCrashContext(engine::App& app, const RunRecorder* recorder);

// Clears what ArmCrashContext handed the reporter, before the recorder goes.
void DisarmCrashContext();

}  // namespace decant
