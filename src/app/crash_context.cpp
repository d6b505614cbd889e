#include "app/crash_context.h"

#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>

#include "app/run_journal.h"
#include "engine/crash_report.h"
#include "engine/log.h"
#include "flow/game_controller.h"

namespace decant {

namespace {

const char* LevelKind() {
    if (GameController::enterChallengeLevel())
        return "challenge";
    if (GameController::enterNormalChallengeLevel())
        return "normal";
    return "ordinary";
}

// Frames into the game scene before the test crash: enough for the level to be on the board
// and for the start-up lines to be in the log.
constexpr int kTestCrashFrame = 30;

}  // namespace

void ArmCrashContext(engine::App& app, const RunRecorder* recorder) {
    if (recorder) {
        engine::CrashReporter::SetReplaySource([recorder] { return recorder->JournalSoFar(); });
    }
    const char* crash = std::getenv("DECANT_CRASH_FOR_TEST");
    const std::string_view testCrash = crash ? crash : "";
    app.AddPreUpdateHook([testCrash, frames = 0, shownLevel = 0,
                          shownKind = static_cast<const char*>(nullptr)]() mutable {
        // Formatted only when it changes (a still frame allocates nothing): a signal-time report
        // reads the last note as it is.
        const int level = GameController::LevelIndexOnBoard();
        const char* kind = LevelKind();
        if (level != shownLevel || kind != shownKind) {
            engine::CrashReporter::SetNote("level " + std::to_string(level) + " (" + kind + ")");
            shownLevel = level;
            shownKind = kind;
        }
        if (testCrash.empty() || ++frames < kTestCrashFrame)
            return;
        engine::Log::Info("crashing on purpose for a test (" + std::string(testCrash) + ")");
        if (testCrash == "abort")
            std::abort();
        std::terminate();
    });
}

void DisarmCrashContext() {
    engine::CrashReporter::SetReplaySource({});
}

}  // namespace decant
