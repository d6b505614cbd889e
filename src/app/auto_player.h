#pragma once

#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/auto_player_adverts.h"
#include "app/auto_player_helps.h"
#include "app/auto_player_hints.h"
#include "app/auto_player_invariants.h"
#include "app/auto_player_key_help.h"
#include "app/auto_player_settings.h"
#include "flow/ui_page_id.h"

#include "puzzle/solver_state.h"

namespace engine {
class Canvas;
}

namespace decant {

// A bot that plays through the real input path: it opens the start page's policy links and
// presses the start button, solves each new board with the solver, taps the moves one at a time as
// a player would, uses the helps until their stocks run out and takes the offers that follow
// (AutoPlayerHelps), and moves on from the result page. With test adverts that are ready (--ads
// always) it also watches the result page's progress advert, answering the test video, and once a
// cash tier is reached it takes the result page's way to the wallet, visits the withdrawal record
// and closes both. Now and then it visits the shop or the settings (AutoPlayerSettings) before a
// level, restarts a level after a few moves or skips one for an advert; it answers every test
// advert (AutoPlayerAdverts). It enters the challenges as they come (the daily calendar, the normal
// challenges offered or listed) and, now and then, leaves one, wastes its moves or lets its clock
// run out to walk the failure and exit pages, restarting, continuing or giving up. Challenge levels
// come on top of the N levels. After every frame it checks what must always hold
// (AutoPlayerInvariants: the board's units and capacity, the active pours, the purse and stocks,
// the record file, the log), and after every move that no layer is empty and no two neighbouring
// layers share a colour; the first broken rule ends the run, named.
class AutoPlayer {
public:
    // Game seconds a level may take before it counts as failed.
    static constexpr double kLevelTimeout = 240;
    // Game seconds without any level ending (ordinary or challenge, won or lost) before the run
    // counts as stuck, whatever the bot is waiting for.
    static constexpr double kStallSeconds = 900;
    // How long a new board must stand still before the bot plays it.
    static constexpr double kSettleSeconds = 1.0;
    // Seconds between two presses on pages, so each press's page has moved on.
    static constexpr double kPageActionSpacing = 1.0;
    // How long a page must have been open before the bot presses on it (its opening animation).
    static constexpr double kPageOpenSeconds = 1.2;
    // Before the first move of every this many levels the bot visits the shop: it opens a tab in
    // turn and taps a cell in turn (buying, unlocking by advert or putting to use whatever that
    // cell offers), then closes the shop.
    static constexpr int kShopEvery = 3;
    // Every this many levels the bot visits the settings page before its first move.
    static constexpr int kSettingsEvery = 4;
    // Every this many levels it opens the key help before its first move, and closes it.
    static constexpr int kKeyHelpEvery = 5;
    // Shares of ordinary levels the bot restarts after a few moves, and skips for an advert.
    static constexpr double kRestartShare = 0.15;
    static constexpr double kSkipShare = 0.04;
    // Share of moves after which the bot asks for a hint and follows it.
    static constexpr double kHintShare = 0.06;
    // Share of moves after which the bot makes a losing move on purpose, waits for the warning
    // (within kWarningSeconds of game time) and takes it back through the strip's Undo, or starts
    // again by its Restart when no undo is left.
    static constexpr double kBlunderShare = 0.05;
    static constexpr double kWarningSeconds = 1.0;

    AutoPlayer(int levels, engine::Canvas& canvas);
    // The one draw the bot takes from the game's random source as it starts, for its own
    // choices; a replay of the bot's run takes it too, so the game's draws stay the same.
    static uint32_t DrawSeed();

    // Runs before each frame's logic.
    void BeforeFrame();
    bool finished() const { return m_done; }
    int passed() const { return m_passed; }
    int failed() const { return m_failed; }
    // The first broken board rule, if any.
    const std::optional<std::string>& brokenInvariant() const { return m_broken; }
    // "N passed, N failed".
    std::string Summary() const;
    // Challenge levels entered so far, by kind.
    int signInChallengesEntered() const { return m_signInEntered; }
    int normalChallengesEntered() const { return m_normalEntered; }

private:
    // How the bot means to end the challenge level on the board.
    enum class ChallengeMode { Win, Abandon, RunOut };

    // ----- challenges (auto_player_challenges.cpp) -----
    // Acts on an open challenge page; true when one was open (acted on or waited for).
    bool HandleChallengePages();
    // On an ordinary level about to be played: maybe opens a challenge list; true when it did.
    bool MaybeEnterChallenge();
    // Before the first move of a challenge level: picks how it will end.
    void ChooseChallengeMode();
    // Plays a challenge level that is not meant to be won; true while it handled the frame.
    bool PlayToLose();
    // Whether `page` has been open long enough for its opening animation to end; remembers when
    // each page was first seen open.
    bool Settled(UIPageId page);
    bool Shown(const std::string& path) const;
    bool Interactable(const std::string& path) const;
    bool Chance(double p);
    // A challenge's result page, counted once while it is open.
    void CountPass(UIPageId resultPage);
    void ForgetPlan();

    // The result page's extras before its next-level button; true while one is under way.
    bool VisitSettleExtras();
    // A click that may have to wait (a page still scaling in): whether it reached a live control.
    bool TryClick(const std::string& path);
    void PlanBoard();
    // ----- presses beside the plan (auto_player_presses.cpp) -----
    // Picks the presses of the board just planned (`moves` long): a restart after a few moves,
    // a skip, a visit of the settings.
    void PlanPresses(int moves);
    // Makes a picked press when its moment has come; true while one takes the frame.
    bool Press();
    // One step of a shop visit; true while the visit goes on.
    bool VisitShop();
    void PlayNextMove();
    // After a losing move on purpose: waits for the warning, then takes it back by its Undo.
    void AnswerWarning();
    // The invariants of every frame (AutoPlayerInvariants), checked as the next frame starts.
    void CheckFrame();
    // The layer rules of a board at rest after a move.
    void CheckInvariants();
    // Names a broken invariant and ends the run.
    void Broken(const std::string& what);
    void Click(const std::string& path);
    void Tap(int bottle, bool marker);
    void Fail(const std::string& why);
    // The run is over: the challenge figures go to the log.
    void Finish();

    int m_levels;
    engine::Canvas& m_canvas;
    int m_passed = 0;
    int m_failed = 0;
    bool m_done = false;
    std::optional<std::string> m_broken;

    bool m_planned = false;        // a plan exists for the board on screen
    bool m_settleSeen = false;     // the result page of this level was counted
    bool m_nextPressed = false;    // its next-level button took the press
    bool m_advertAsked = false;    // its progress advert was asked for
    bool m_walletVisited = false;  // its way to the wallet was taken
    bool m_recordVisited = false;  // the wallet's record page was opened
    bool m_walletClosed = false;   // the wallet's close button took the press
    double m_extrasStart = -1;
    std::vector<SolverMove> m_moves;  // still to play
    size_t m_stackBefore = 0;         // moves recorded before the one under way
    bool m_moveUnderWay = false;
    int m_tapStage = 0;  // 0: nothing tapped; 1: source tapped
    double m_levelStart = 0;
    double m_restSince = -1;
    std::unique_ptr<AutoPlayerInvariants> m_invariants;  // made at the first frame

    std::mt19937 m_random;
    std::map<UIPageId, double> m_openSince;   // when each open page was first seen open
    double m_nextPageAction = 0;              // pages are pressed at most this often
    std::optional<UIPageId> m_countedResult;  // the result page already counted, while open
    int m_signInEntered = 0;
    int m_challengesWon = 0;
    int m_normalEntered = 0;
    int m_signInAttempts = 0;  // tries at the waiting sign-in challenge
    int m_levelsSinceList = 0;
    bool m_wantSignIn = false;  // the calendar was opened to play
    bool m_offeredThisLevel = false;
    ChallengeMode m_mode = ChallengeMode::Win;
    int m_failures = 0;                 // failure pages met in this challenge level
    bool m_failedPageAnswered = false;  // the failure page on screen took the bot's answer
    int64_t m_failedLastFrame = -1;     // the last frame the bot looked at it since
    double m_failedWaitSince = 0;       // real time it began looking at it without a break
    int m_wasteStage = -1;  // run-out by moves: -1 none yet, then the bottle to pour from next
    int m_emptyA = -1, m_emptyB = -1;
    bool m_clockTouched = false;
    int m_pendingTap = -1;                          // a bottle to tap on the next frame
    bool m_wasSignIn = false, m_wasNormal = false;  // the flags at the last look
    int m_shopStage = 0;                            // 0: no visit under way
    AutoPlayerHelps m_helps;
    AutoPlayerHints m_hints;
    bool m_hintPending = false;     // the hint has not yet had its turn after the last move
    bool m_followingHint = false;   // the move under way is the hint's
    bool m_blunderPending = false;  // the losing move has not yet had its turn after the last move
    // 0: none; 1: the losing move is under way; 2: waiting for the warning; 3: for its undo.
    int m_blunderStage = 0;
    double m_blunderSince = 0;
    size_t m_blunderStack = 0;
    int m_blunders = 0;
    AutoPlayerAdverts m_adverts;
    AutoPlayerSettings m_settings;
    AutoPlayerKeyHelp m_keyHelp;
    int m_plannedMaxLevel = -1;  // the record's level count as the board was planned
    int m_restartAfter = -1;     // moves of the plan to play before a restart; -1: none
    int m_planMoves = 0;         // the plan's length
    int m_restartedLevel = -1;   // the level count of the last restart (one per level)
    bool m_skipWanted = false;   // the level is to be skipped before its first move
    bool m_skipPressed = false;  // the skip button took a press on this board
    double m_skipAnswerBy = 0;   // real time by which its advert has opened
    bool m_settingsWanted = false;
    bool m_keyHelpWanted = false;
    int m_lastProgress = -1;     // levels ended and challenges met, at the last look
    double m_progressSince = 0;  // game time of the last change
    int m_startLinks = 0;        // policy links pressed on the start page
    int m_restarts = 0;
    int m_skipped = 0;
    SolverMove m_lastMove;       // the move that ended last, played again when it was undone
    bool m_helpPending = false;  // the helps have not yet had their turn after that move
    int m_shopVisits = 0;
    int m_shopVisitLevel = -1;  // the level whose visit was made
    double m_shopStageSince = 0;
};

}  // namespace decant
