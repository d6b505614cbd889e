// The bot's presses beside its plan: a restart now and then, a skip for an advert, a visit of
// the settings page, a look at the key help.
#include "app/auto_player.h"
#include "board/bottles_manager.h"
#include "engine/log.h"
#include "engine/time.h"
#include "flow/game_controller.h"
#include "record/record_manager.h"

namespace decant {

namespace {

// Presses wait for the board's move under way; a skip must have its advert open by then.
constexpr double kSkipAnswerSeconds = 1.0;

bool InChallenge() {
    return GameController::enterChallengeLevel() || GameController::enterNormalChallengeLevel();
}

}  // namespace

void AutoPlayer::PlanPresses(int moves) {
    m_planMoves = moves;
    m_restartAfter = -1;
    m_skipWanted = false;
    m_settingsWanted = false;
    m_keyHelpWanted = false;
    if (InChallenge())
        return;
    const int levelCount = RecordManager::RecordData().MaxCurLevelIndex;
    // The first levels teach the board; the helps come later in the game too.
    if (levelCount >= 2 && m_restartedLevel != levelCount && moves >= 2 && Chance(kRestartShare))
        m_restartAfter = 1 + int(m_random() % uint32_t(moves - 1));
    if (m_restartAfter < 0 && levelCount >= 2 && Chance(kSkipShare))
        m_skipWanted = true;
    m_settingsWanted = (m_passed + m_failed) % kSettingsEvery == 1;
    m_keyHelpWanted = (m_passed + m_failed) % kKeyHelpEvery == 2;
}

bool AutoPlayer::Press() {
    if (m_settings.underWay()) {
        const bool going = m_settings.Step();
        if (!m_settings.failure().empty())
            Fail(m_settings.failure());
        if (!going)
            m_levelStart = engine::Time::time();  // the visit is no time spent on the board
        return true;
    }
    if (m_keyHelp.underWay()) {
        const bool going = m_keyHelp.Step();
        if (!m_keyHelp.failure().empty())
            Fail(m_keyHelp.failure());
        if (!going)
            m_levelStart = engine::Time::time();
        return true;
    }
    if (m_skipPressed) {
        // The skip's advert is open or answered: the level moves on (seen above) or stays.
        if (engine::Time::realtimeSinceStartup() < m_skipAnswerBy)
            return true;
        m_skipPressed = false;
    }
    const bool between =
        !m_moveUnderWay && m_tapStage == 0 && !m_helpPending && BottlesManager::AtRest();
    if (!between)
        return false;
    const int played = m_planMoves - int(m_moves.size());
    if (m_settingsWanted && played == 0) {
        m_settingsWanted = false;
        return m_settings.Start();
    }
    if (m_keyHelpWanted && played == 0) {
        m_keyHelpWanted = false;
        if (m_keyHelp.Start())
            return true;
        if (!m_keyHelp.failure().empty())
            Fail(m_keyHelp.failure());
    }
    if (m_skipWanted && played == 0) {
        m_skipWanted = false;
        if (!Shown("Main/btnSkipLevel"))
            return false;
        if (!Interactable("Main/btnSkipLevel"))
            return m_adverts.PressNotReady("Main/btnSkipLevel");
        TryClick("Main/btnSkipLevel");
        m_skipPressed = true;
        m_skipAnswerBy = engine::Time::realtimeSinceStartup() + kSkipAnswerSeconds;
        return true;
    }
    if (m_restartAfter >= 0 && played >= m_restartAfter && Interactable("Main/btnReset")) {
        m_restartAfter = -1;
        m_restartedLevel = RecordManager::RecordData().MaxCurLevelIndex;
        TryClick("Main/btnReset");
        ++m_restarts;
        // The board goes back to its start; the bot plans it again once it stands still.
        m_planned = false;
        m_moves.clear();
        return true;
    }
    return false;
}

}  // namespace decant
