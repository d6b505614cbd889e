/*
 * Plays the game from one entry point, BeforeFrame, which checks the running rules and then hands
 * the frame to the first handler that wants it: adverts, offers, open pages, planning, extra
 * presses, and last the next move. PlanBoard turns the solver's answer into a stack of moves, and
 * PlayNextMove takes them off over many frames. A press shows its effect only on later frames, so
 * progress lives in member flags and stage numbers instead of loops. Trouble goes through Fail to
 * Finish, which sets m_done; from then on BeforeFrame returns at once.
 */
#include "app/auto_player.h"

#include <cmath>

#include "app/auto_player_board.h"
#include "app/play_script.h"
#include "board/bottle_controller.h"
#include "board/bottles_manager.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/input.h"
#include "flow/game_controller.h"
#include "flow/ui_page_id.h"
#include "platform/ads/ads_dummy_handler.h"
#include "puzzle/dead_end_check.h"
#include "puzzle/solver.h"
#include "record/record_manager.h"
#include "ui/loc_text.h"
#include "ui/ui_controller.h"

namespace decant {

namespace {

constexpr const char* kSettleProgress = "Settle/content/panel/accelerateBtn";
// Game seconds the wallet visit may take.
constexpr double kExtrasTimeout = 20;
// VisitShop indexes this with the visit count modulo 3, so the number of entries and that 3 must
// change together.
constexpr const char* kShopTabs[] = {"Shop/backgroundBtn", "Shop/bottleBtn", "Shop/capBtn"};
// Real seconds between the steps of a shop visit: the page slides for 0.3 s.
constexpr double kShopStepSeconds = 0.5;

// Searches depth first, a node before its children. A node with the right name that is no widget
// gives null without a look at its children, and the search goes on with its siblings.
engine::Widget* FindWidget(engine::Node* root, const std::string& name) {
    if (!root)
        return nullptr;
    if (root->name() == name)
        return dynamic_cast<engine::Widget*>(root);
    for (const auto& child : root->children()) {
        if (auto* found = FindWidget(child.get(), name))
            return found;
    }
    return nullptr;
}

}  // namespace

uint32_t AutoPlayer::DrawSeed() {
    // From the game's seeded source, so a run with --seed plays again.
    return uint32_t(engine::Random::Range(0, 1 << 30));
}

// The advert handler's callback captures this object, and the helpers are given the canvas, so the
// player must stay at one address while it is in use and the canvas must outlive it.
AutoPlayer::AutoPlayer(int levels, engine::Canvas& canvas)
    : m_levels(levels),
      m_canvas(canvas),
      m_random(DrawSeed()),
      m_helps(canvas),
      m_hints(canvas),
      m_adverts(canvas, [this](double p) { return Chance(p); }),
      m_settings(canvas),
      m_keyHelp(canvas) {
    // Members are built in the order of their declaration, which puts m_helps before m_adverts;
    // the pointer is handed over here, when both exist.
    m_helps.SetAdverts(&m_adverts);
}

std::string AutoPlayer::Summary() const {
    return std::to_string(m_passed) + " passed, " + std::to_string(m_failed) + " failed";
}

// Ends the whole run, not just the level. The level is named before the count goes up: with 3
// passed and 0 failed the message says level 4. Control comes back to the caller, which has to
// return or look at m_done.
void AutoPlayer::Fail(const std::string& why) {
    std::string pages;
    for (UIPageId id : UIController::OpenPages())
        pages += " " + std::string(ToString(id));
    engine::Log::Error("autoplay: level " + std::to_string(m_passed + m_failed + 1) + ": " + why +
                       " (open pages:" + pages + ")");
    ++m_failed;
    Finish();
}

// May be called again after the run has ended: m_done keeps the figures from being logged twice.
void AutoPlayer::Finish() {
    if (!m_done) {
        engine::Log::Info("autoplay: watched " + std::to_string(m_adverts.watched()) +
                          " rewarded adverts to their end, closed " +
                          std::to_string(m_adverts.closedEarly()) + " early, tapped " +
                          std::to_string(m_adverts.notReadyPressed()) + " not ready");
        engine::Log::Info("autoplay: restarted " + std::to_string(m_restarts) +
                          " levels, skipped " + std::to_string(m_skipped) +
                          ", visited the settings " + std::to_string(m_settings.visits()) +
                          " times and the key help " + std::to_string(m_keyHelp.visits()));
        engine::Log::Info("autoplay: entered " + std::to_string(m_signInEntered) + " sign-in and " +
                          std::to_string(m_normalEntered) + " normal challenges, won " +
                          std::to_string(m_challengesWon));
        engine::Log::Info("autoplay: followed " + std::to_string(m_hints.hintsFollowed()) +
                          " hints; boards the check called lost, each confirmed unsolvable: " +
                          std::to_string(m_hints.lostConfirmed()) + ", winnable " +
                          std::to_string(m_hints.winnableSeen()) + ", undecided " +
                          std::to_string(m_hints.undecided()) + "; made " +
                          std::to_string(m_blunders) + " losing moves on purpose, each warned");
    }
    m_done = true;
}

// Ends the run when the click fails, but does not look at whether the control was interactable;
// TryClick reports that and leaves the run going. Nothing is returned, so callers that go on
// afterwards test m_done.
void AutoPlayer::Click(const std::string& path) {
    if (auto result = engine::ClickByPath(m_canvas, path); !result) {
        Fail("cannot click " + path + ": " + result.error);
    }
}

// With `marker` set the point asked for is the one used by the solver's tap moves; the two ends of
// a pour pass false. A bottle without a screen point ends the run.
void AutoPlayer::Tap(int bottle, bool marker) {
    std::string error;
    if (auto point = BottleScreenPoint(m_canvas, bottle, marker, &error)) {
        m_canvas.input().Tap(*point);
    } else {
        Fail(error);
    }
}

void AutoPlayer::BeforeFrame() {
    if (m_done)
        return;
    // The rules are checked before anything is pressed, so a broken one is reported before the bot
    // acts again. The check may end the run, hence the second look at m_done.
    CheckFrame();
    if (m_done)
        return;
    if (m_passed + m_failed >= m_levels)
        return Finish();
    // Whatever the bot waits for, some level must end now and then.
    const int progress = m_passed + m_challengesWon + m_signInEntered + m_normalEntered +
                         m_failures + int(m_countedResult.has_value());
    // Any change of the sum, up or down, starts the stall clock again. m_lastProgress begins at -1
    // and the sum at 0, so the first frame sets the clock.
    if (progress != m_lastProgress) {
        m_lastProgress = progress;
        m_progressSince = engine::Time::time();
    } else if (engine::Time::time() - m_progressSince > kStallSeconds) {
        return Fail("no level ended for " + std::to_string(int(kStallSeconds)) + " game seconds");
    }
    // Pages that have closed lose their opening time, so one that opens again is timed afresh. The
    // loop moves on by the iterator erase returns, as the erased one is no longer valid.
    for (auto it = m_openSince.begin(); it != m_openSince.end();)
        it = UIController::IsOpened(it->first) ? std::next(it) : m_openSince.erase(it);
    // Once the counted result page is gone, the next one of the same kind may be counted.
    if (m_countedResult && !UIController::IsOpened(*m_countedResult))
        m_countedResult.reset();
    // Adverts and offers come before the pages and the board. The three handlers work alike: true
    // means the frame is used up, and their failure is read only in that case.
    if (m_adverts.Serve()) {
        if (const auto& failure = m_adverts.failure())
            Broken(*failure);
        return;
    }
    if (m_helps.ServeOffers()) {
        if (!m_helps.failure().empty())
            Fail(m_helps.failure());
        return;
    }
    if (m_hints.ServeOffer()) {
        if (!m_hints.failure().empty())
            Fail(m_hints.failure());
        return;
    }
    if (UIController::IsOpened(UIPageId::Start)) {
        // The consent page's two policy links first, as a careful new player reads them.
        if (m_startLinks < 2) {
            // The counter picks the link and moves on in one step: 0 presses the privacy link, 1
            // the user link, and at 2 the start button gets its turn.
            Click(m_startLinks++ == 0 ? "Start/privacyBtn" : "Start/userBtn");
            return;
        }
        Click("Start/startBtn");
        return;
    }
    if (UIController::IsOpened(UIPageId::Settle)) {
        // The page stays open for many frames; the flag lets only the first of them count the
        // level as passed and drop its plan.
        if (!m_settleSeen) {
            m_settleSeen = true;
            ++m_passed;
            ForgetPlan();
        }
        if (m_passed >= m_levels)
            return Finish();
        // The extras have to come before the next-level press, since that press leaves the page;
        // once it has been taken they are not tried again.
        if (!m_nextPressed && VisitSettleExtras())
            return;
        // The next-level button comes alive after the page's opening sequence; one press only.
        if (!m_nextPressed) {
            engine::Widget* next = FindWidget(m_canvas.Find("Settle"), "nextLevelBtn");
            if (!next)
                return Fail("the result page has no nextLevelBtn");
            // While the button is not yet interactable this stays false, and the press is tried
            // again on the next frame.
            m_nextPressed = engine::ClickWidget(*next).interactable;
        }
        return;
    }
    // The result page is not open here, so the flags that belong to one showing of it are cleared
    // for the next level's page.
    m_settleSeen = false;
    m_nextPressed = false;
    m_advertAsked = m_walletVisited = m_recordVisited = m_walletClosed = false;
    m_extrasStart = -1;
    if (HandleChallengePages())
        return;
    if (!UIController::IsOpened(UIPageId::Main))
        return;

    if (!m_planned) {
        // The board slides in after it is built; wait until it has stood still for a moment.
        const LevelData* level = BottlesManager::CurrentLevel();
        bool built = level && BoardShowsStartOf(*level);
        // Any movement, recorded move or difference from the level's start sets the rest clock
        // back to -1, so the board must stand still for the whole of kSettleSeconds without a
        // break.
        if (!built || !BottlesManager::AtRest() || !BottlesManager::MoveOpStack().empty()) {
            m_restSince = -1;
            return;
        }
        if (m_restSince < 0)
            m_restSince = engine::Time::time();
        if (engine::Time::time() - m_restSince < kSettleSeconds)
            return;
        // A challenge list is opened before planning, so no plan is made for a board that may be
        // replaced.
        if (MaybeEnterChallenge())
            return;
        PlanBoard();
        ChooseChallengeMode();
        return;
    }
    if (RecordManager::RecordData().MaxCurLevelIndex != m_plannedMaxLevel) {
        // The level moved on without its result page: a skip the advert paid for.
        if (m_skipPressed) {
            ++m_passed;
            ++m_skipped;
            engine::Log::Info("autoplay: skipped a level for an advert");
        }
        ForgetPlan();
        return;
    }
    if (Press())
        return;
    const int level = m_passed + m_failed;
    // A visit under way goes on whatever the other conditions say. A new one starts only on an
    // untouched board: with kShopEvery at 3, when 2, 5 or 8 levels have ended, and once for each
    // such count.
    if (m_shopStage > 0 ||
        (level % kShopEvery == kShopEvery - 1 && m_shopVisitLevel != level && !m_moveUnderWay &&
         m_tapStage == 0 && BottlesManager::MoveOpStack().empty())) {
        if (VisitShop())
            return;
        m_shopVisitLevel = level;
        // The level clock starts again after the visit, so time spent in the shop does not count
        // towards kLevelTimeout.
        m_levelStart = engine::Time::time();
    }
    if (engine::Time::time() - m_levelStart > kLevelTimeout)
        return Fail("not solved in time");
    if (PlayToLose())
        return;
    PlayNextMove();
}

bool AutoPlayer::TryClick(const std::string& path) {
    engine::ClickResult result = engine::ClickByPath(m_canvas, path);
    return result.ok && result.interactable;
}

// Works from whichever page is open, the topmost first: the record page is closed, then the wallet
// opens the record or closes itself, and only with both gone is the progress button considered. A
// flag is set only when its click reached a live control, so a page still opening is simply tried
// again.
bool AutoPlayer::VisitSettleExtras() {
    // -1 means no visit has been timed yet; BeforeFrame puts it back when the result page is gone.
    if (m_extrasStart < 0)
        m_extrasStart = engine::Time::time();
    if (engine::Time::time() - m_extrasStart > kExtrasTimeout) {
        Fail("the result page's wallet visit did not end");
        return true;
    }
    if (UIController::IsOpened(UIPageId::Record)) {
        TryClick("Record/panel/closeBtn");
        return true;
    }
    if (UIController::IsOpened(UIPageId::Wallet)) {
        if (!m_recordVisited) {
            m_recordVisited = TryClick("Wallet/content/panel/header/recordText");
        } else if (!m_walletClosed && TryClick("Wallet/content/panel/header/closeBtn")) {
            m_walletClosed = true;
            engine::Log::Info("autoplay: visited the wallet and the withdrawal record");
        }
        return true;
    }
    auto* progress = m_canvas.FindAs<engine::Button>(kSettleProgress);
    if (!progress || !progress->activeInHierarchy() || !progress->interactable())
        return false;  // not yet on, or its advert was paid
    // The button's text tells what it does at the moment. Without a label the term is empty and
    // matches neither case, so the bot goes on to the next-level button.
    auto* label = progress->FindAs<LocText>("accelerateText");
    const std::string term = label ? label->term() : "";
    if (term == "idt_Withdrawal" && !m_walletVisited) {
        m_walletVisited = TryClick(kSettleProgress);
        return true;
    }
    if (term == "Accelerate" && !m_advertAsked &&
        AdsDummyHandler::Readiness() == AdsReadiness::Always) {
        m_advertAsked = TryClick(kSettleProgress);
        return true;
    }
    return false;
}

// One stage for each call, spaced by real time and not game time: open the shop, choose a tab, tap
// a cell, close, wait until it is gone. A failed click gives false through m_done and so ends the
// visit.
bool AutoPlayer::VisitShop() {
    const double now = engine::Time::realtimeSinceStartup();
    if (m_shopStage > 0 && now - m_shopStageSince < kShopStepSeconds)
        return true;
    m_shopStageSince = now;
    switch (m_shopStage) {
        case 0:
            Click("Main/btnShop");
            m_shopStage = 1;
            return !m_done;
        case 1:
            if (!UIController::IsOpened(UIPageId::Shop)) {
                Fail("the shop button opened no shop");
                return false;
            }
            // Visits 0, 1 and 2 open the background, bottle and cap tabs, and visit 3 starts over
            // with the background.
            Click(kShopTabs[m_shopVisits % 3]);
            m_shopStage = 2;
            return !m_done;
        case 2: {
            // A cell whose condition is not met takes the tap and does nothing, as for a player.
            const int cell = (m_shopVisits / 3 + m_shopVisits) % 6;
            // Adding the finished rounds shifts the cell each time a tab comes round: visits 0, 3
            // and 6 all open the first tab and tap cells 0, 4 and 2. The visit count alone would
            // give that tab only cells 0 and 3.
            const std::string path =
                "Shop/contentFields/" + std::to_string(cell) + "/contentFieldBtn";
            if (auto result = engine::ClickByPath(m_canvas, path); !result)
                Fail("cannot click " + path + ": " + result.error);
            m_shopStage = 3;
            return !m_done;
        }
        case 3:
            Click("Shop/closeBtn");
            m_shopStage = 4;
            return !m_done;
        default:
            if (UIController::IsOpened(UIPageId::Shop))
                return true;
            m_shopStage = 0;
            ++m_shopVisits;
            return false;
    }
}

// Solves the level as defined, not the bottles on screen, so it relies on BeforeFrame having seen
// the board at rest in its starting state.
void AutoPlayer::PlanBoard() {
    const LevelData* level = BottlesManager::CurrentLevel();
    if (!level)
        return Fail("no level on the board");
    Solution solution = Solver(*level).Solve();
    if (!solution.solved())
        return Fail("the solver found no solution");
    m_moves.assign(solution.moves.rbegin(), solution.moves.rend());  // popped from the back
    m_levelStart = engine::Time::time();
    m_moveUnderWay = false;
    m_tapStage = 0;
    m_planned = true;
    // BeforeFrame compares the record with this value to notice that the level has moved on
    // without a result page.
    m_plannedMaxLevel = RecordManager::RecordData().MaxCurLevelIndex;
    m_helpPending = false;
    m_helps.StartLevel(GameController::CurLevelIndex());
    PlanPresses(int(m_moves.size()));
}

// First closes the move under way, then gives the helps, the hint and the deliberate blunder their
// turns, and only then taps. Each turn is a pending flag that sets the next one and returns, so
// Press can step in between on the following frame.
void AutoPlayer::PlayNextMove() {
    if (m_moveUnderWay) {
        if (!BottlesManager::AtRest())
            return;
        m_moveUnderWay = false;
        CheckInvariants();
        // An accepted move adds exactly one entry: 4 before the tap must be 5 now.
        if (BottlesManager::MoveOpStack().size() != m_stackBefore + 1)
            return Fail("a move was refused");
        if (m_done)
            return;
        // The remembered size includes the losing move, which lets AnswerWarning recognise that
        // the undo has gone through. The helps get no turn here, as they might change the board
        // before the warning is answered.
        if (m_blunderStage == 1) {
            m_blunderStage = 2;
            m_blunderSince = engine::Time::time();
            m_blunderStack = BottlesManager::MoveOpStack().size();
            return;
        }
        if (m_followingHint) {
            // The plan is made again from the board the hint led to.
            m_followingHint = false;
            if (auto broken = m_hints.AfterHintMove())
                return Broken(*broken);
            const LevelData* level = BottlesManager::CurrentLevel();
            std::vector<BottleValue> board;
            for (const BottleController* bottle : BottlesManager::bottleControllers())
                board.push_back(bottle->Value());
            const Solution rest =
                Solver(PositionAsLevel(board, level && level->hasDividingWall)).Solve();
            if (!rest.solved())
                return Fail("no solution after the hint's move");
            // Replaces the old plan entirely; its moves were meant for a board without the hint's
            // move.
            m_moves.assign(rest.moves.rbegin(), rest.moves.rend());
        }
        m_helpPending = true;
    }
    if (m_blunderStage >= 2)
        return AnswerWarning();
    if (m_moves.empty())
        return;  // the last pour ends the level; the result page follows
    if (m_helpPending) {
        const AutoPlayerHelps::Step step = m_helps.AfterMove(!m_lastMove.isTap);
        if (!m_helps.failure().empty())
            return Fail(m_helps.failure());
        if (step == AutoPlayerHelps::Step::Busy)
            return;
        // The helps took the last move back, so it returns to the top of the plan. The hint then
        // waits until the move has been made again.
        if (step == AutoPlayerHelps::Step::Replay)
            m_moves.push_back(m_lastMove);
        m_helpPending = false;
        m_hintPending = step != AutoPlayerHelps::Step::Replay;
        return;  // the next frame may press something else first (Press)
    }
    if (m_hintPending) {
        const AutoPlayerHints::Step step = m_hints.AfterMove(Chance(kHintShare));
        if (!m_hints.failure().empty())
            return Fail(m_hints.failure());
        if (step == AutoPlayerHints::Step::Busy)
            return;
        m_hintPending = false;
        // A hint about to be followed rules out a blunder in the same turn.
        m_blunderPending = step != AutoPlayerHints::Step::Follow;
        if (step == AutoPlayerHints::Step::Follow) {
            m_moves.push_back(m_hints.move());
            m_followingHint = true;
        }
        return;
    }
    if (m_blunderPending) {
        m_blunderPending = false;
        const bool ordinary =
            !GameController::enterChallengeLevel() && !GameController::enterNormalChallengeLevel();
        // A warning can be expected only while the dead-end check is watching. Chance comes last,
        // so a random number is drawn only when a blunder is possible; another order would change
        // the later choices of a seeded run.
        if (ordinary && BottlesManager::Instance().check().watching() && Chance(kBlunderShare)) {
            if (const auto losing = m_hints.LosingMove()) {
                engine::Log::Info("autoplay: a losing move on purpose: " + SolutionText({*losing}));
                // Lies on top of the untouched plan, so after the undo the next move is the one
                // that was due before.
                m_moves.push_back(*losing);
                m_blunderStage = 1;
            }
        }
        return;
    }
    const SolverMove& move = m_moves.back();
    if (move.isTap) {
        m_stackBefore = BottlesManager::MoveOpStack().size();
        Tap(move.source, true);
        m_moveUnderWay = true;
        m_lastMove = move;
        m_moves.pop_back();
        return;
    }
    // A pour takes two taps on separate frames, source and then target. The stack size is noted
    // before the first and stays valid until the move has ended.
    if (m_tapStage == 0) {
        m_stackBefore = BottlesManager::MoveOpStack().size();
        Tap(move.source, false);
        m_tapStage = 1;
        return;
    }
    Tap(move.target, false);
    m_tapStage = 0;
    m_moveUnderWay = true;
    // `move` refers to the last element of m_moves, so it must be copied before pop_back destroys
    // that element.
    m_lastMove = move;
    m_moves.pop_back();
}

// Stage 2 waits for the strip and answers it; stage 3 waits for the undo to finish. No planned
// move is tapped in either stage.
void AutoPlayer::AnswerWarning() {
    engine::Node* strip = m_canvas.Find("Main/deadEndStrip");
    const bool shown = strip && strip->activeInHierarchy();
    if (m_blunderStage == 2) {
        if (!shown) {
            if (engine::Time::time() - m_blunderSince > kWarningSeconds)
                Broken("a losing move was not told within a second");
            return;
        }
        if (RecordManager::RecordData().UndoTimes() > 0) {
            Click("Main/deadEndStrip/undoBtn");
            m_blunderStage = 3;
            return;
        }
        // No undo left: the strip's Restart, and a new plan once the board is back at its start.
        Click("Main/deadEndStrip/restartBtn");
        ++m_blunders;
        ForgetPlan();
        return;
    }
    // The undo has taken the losing move back: the plan goes on from where it was.
    if (!BottlesManager::AtRest() || BottlesManager::MoveOpStack().size() + 1 != m_blunderStack)
        return;
    // The stack is one shorter here than with the losing move: if 5 was remembered, it now holds
    // 4. The strip has to be gone by this point.
    if (shown)
        return Broken("the warning stayed after its Undo");
    m_blunderStage = 0;
    ++m_blunders;
}

// Keeps the first broken rule even if another is reported later, while Fail logs each one.
void AutoPlayer::Broken(const std::string& what) {
    if (!m_broken)
        m_broken = what;
    Fail(what);
}

void AutoPlayer::CheckFrame() {
    if (!m_invariants) {
        m_invariants = std::make_unique<AutoPlayerInvariants>(RecordManager::Instance().filename);
    }
    if (auto broken = m_hints.CheckVerdicts())
        return Broken(*broken);
    if (auto broken =
            m_invariants->CheckFrame(AutoPlayerInvariants::ReadBoard(),
                                     AutoPlayerInvariants::ReadPurse(), engine::Time::time())) {
        Broken(*broken);
    }
}

void AutoPlayer::CheckInvariants() {
    // The units, the capacity and the purse are checked after every frame (CheckFrame); a board
    // at rest after a move must also have settled into whole layers.
    const auto& bottles = BottlesManager::bottleControllers();
    for (size_t i = 0; i < bottles.size(); ++i) {
        // Starts again for each bottle, so the first layer has no neighbour and colours are never
        // compared across bottles.
        const WaterLayer* below = nullptr;
        for (const WaterLayer& layer : bottles[i]->Layers()) {
            if (layer.Amount <= 0)
                return Broken("bottle " + std::to_string(i) + " holds an empty or negative layer");
            // Equal neighbours mean that a pour was not merged: amounts 2 and 1 of one colour must
            // be a single layer of 3.
            if (below && below->ColorIndex == layer.ColorIndex)
                return Broken("bottle " + std::to_string(i) + " stacks two layers of one colour");
            below = &layer;
        }
    }
}

}  // namespace decant
