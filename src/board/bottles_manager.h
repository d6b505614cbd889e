#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "board/board_check.h"
#include "board/board_hooks.h"
#include "board/bottle_controller.h"
#include "engine/pool.h"
#include "engine/sequence.h"
#include "engine/singleton.h"

namespace decant {

struct LevelData;

// One accepted move, newest on top of the move stack. The stack lives within one build of the
// board, whose pooled bottles are never destroyed meanwhile.
struct BottleMoveData {
    BottleController* Source = nullptr;  // gave liquid
    BottleController* Target = nullptr;  // received it
    int ColorIndex = 0;
    float Amount = 0;    // whole units
    bool isTap = false;  // drained through Source's tap
};

// The board: the bottles of the current level, taps, the move stack, undo, the extra bottle, the
// step allowance and the solved and stuck reports. Its node is the parent of every bottle, pipe
// and spout; the layout and the slides move it.
class BottlesManager : public engine::Singleton<BottlesManager> {
public:
    BottlesManager();
    ~BottlesManager() override;

    // What the board calls outside its folder; set by the flow.
    static BoardHooks& Hooks() { return Instance().m_hooks; }
    // Bottles pouring or being poured into; the board and the pages wait for none.
    int activeBottleCount() const { return m_activeBottleCount; }
    // False when `slot` was reported empty before on this board (board_hooks::ReportMissing).
    bool NoteMissingHook(const std::string& slot) { return m_reportedHooks.insert(slot).second; }
    void SetActiveBottleCount(int count) { m_activeBottleCount = count; }
    // The level on the board (through Hooks().levelData); null with a log line when none.
    static const LevelData* CurrentLevel();

    // ----- pools -----
    // Each makes its pool at scene start; an empty factory makes nothing. No argument: the
    // board's own plain bottle, spout and pipe.
    void InitBottlePool(engine::Pool::Factory factory);
    void InitSpoutPool(engine::Pool::Factory factory);
    void InitPipePool(engine::Pool::Factory factory);
    void InitPools();
    static engine::Pool* BottlePool() { return engine::Pool::Find("Bottle"); }
    static engine::Pool* SpoutPool() { return engine::Pool::Find("Spout"); }
    static engine::Pool* PipePool() { return engine::Pool::Find("Pipe"); }

    // ----- building -----
    // Slides the old board out, rebuilds it from the current level and slides it in.
    void InitBottles();
    void ResetBottles() { InitBottles(); }
    // Grants the extra bottle at once: one more empty bottle on the running board.
    void AddEmptyBottle();
    BottleController* SpawnBottle();
    engine::Node* SpawnPipe();
    void ReclaimBottlesToPool();
    engine::Node* tapWall() const { return m_tapWall; }
    // Places bottles, pipes and wall, frames the camera, prepares every bottle (board_layout.cpp).
    static void LayoutBottles();
    float scrollDuration = 0.3f;

    // ----- moves -----
    // One tap on a bottle; `isTapClicked` tells whether the touch hit the bottle's tap.
    void CheckHitBottle(BottleController* targetBottle);
    bool isTapClicked = false;
    bool CanMove(BottleController& source, BottleController& target);
    bool CanTap(BottleController& source, BottleController& target);
    void Swap(const BottleMoveData& data);
    void TapSwap(const BottleMoveData& data);
    // Takes back the newest move, liquid at once. Refused (logged) with no move or while a
    // bottle is moving.
    void Undo();
    void ChallengeStepsLimit();
    // Broadcasts "OnNoSteps" (true) when no move seems possible.
    void NoSteps();
    static bool ContainsDuplicate(const std::vector<BottleController*>& bottles);
    void ChangeSkin(const std::string& bottleId);
    void ChangeCap(const std::string& capId);

    // ----- state -----
    static const std::vector<BottleController*>& bottleControllers() {
        return Instance().m_bottles;
    }
    static const std::vector<engine::Node*>& pipes() { return Instance().m_pipes; }
    const std::vector<int>& tapBottleIndex() const { return m_tapBottleIndex; }
    static const std::vector<BottleMoveData>& MoveOpStack() { return Instance().m_moves; }
    static BottleController* sourceBottle() { return Instance().m_source; }
    static bool IsDone();
    // No pour under way and no bottle moving or shaking: what a player sees as a still board.
    static bool AtRest();
    static bool CanUndo() { return !Instance().m_moves.empty(); }
    static bool Finished() { return Instance().m_finished; }
    // Counts the board's builds: starting a level and the rebuild after its slide-out each begin
    // one. A pour's victory and finish count only on the build it began on, so the winning pour
    // of a board that was left (given up, restarted, skipped) finishes nothing on the next one.
    static uint32_t Build() { return Instance().m_build; }
    // The player leaves the board (a way out whose page first animates away): from now its pours
    // end without victory or finish, even before the next level is built.
    void Leave() { ++m_build; }
    static void SetFinished(bool finished) { Instance().m_finished = finished; }
    static bool ExtraEmptyBottleGetted() { return Instance().m_extraEmptyBottleGetted; }
    static void SetExtraEmptyBottleGetted(bool got) { Instance().m_extraEmptyBottleGetted = got; }
    static int firstClick() { return Instance().m_firstClick; }
    // Why the last refused pour was refused, for the guide.
    static bool IsBottleFull() { return Instance().m_isBottleFull; }
    static void SetIsBottleFull(bool full) { Instance().m_isBottleFull = full; }
    static bool IsColorWrong() { return Instance().m_isColorWrong; }
    static void SetIsColorWrong(bool wrong) { Instance().m_isColorWrong = wrong; }
    // Board position of a bottle, or -1 when it is not on the board.
    static int IndexOf(const BottleController* bottle);
    // The shape the pour rules need: bottle count and the level's wall.
    static BoardShape Shape();

    // ----- end of a pour (called by the pour sequences) -----
    // Victory once per build: particles and sound.
    void PlayVictory();
    // Asks the flow to finish the level, at most once per build of the board.
    void RequestFinishLevel();

    // Clears the selection (layout).
    void ClearSelection() { m_source = nullptr; }
    void Deselect();

    // ----- quick taps -----
    // A moving bottle ignores taps. With quick taps on, a tap on a busy bottle is remembered
    // instead (one, replacing any earlier) and carried out the moment that bottle is back at rest,
    // as if tapped then; a tap on another bottle, a miss or a new board forgets it.
    // SetQuickTaps is the player's choice; FixQuickTaps overrides it for a run (scripts keep the
    // exact taps).
    void SetQuickTaps(bool on);
    void FixQuickTaps(std::optional<bool> on);
    bool QuickTaps() const { return m_quickTapsFixed.value_or(m_quickTapsChosen); }
    bool QuickTapsFixed() const { return m_quickTapsFixed.has_value(); }
    // The colour-symbols option: every unit of liquid, and the stream, carries its colour's
    // symbol (art/color_symbols.h), hidden where the colour is.
    void SetColorSymbols(bool on) { m_colorSymbols = on; }
    bool ColorSymbols() const { return m_colorSymbols; }
    static const BottleController* PendingTap() { return Instance().m_pendingTap; }
    void ForgetPendingTap() { m_pendingTap = nullptr; }
    // Carries out the remembered tap once its bottle rests, and hands the board to its check.
    void Update() override;

    // ----- whether the board can still be won, and the hint -----
    BoardCheck& check() { return *m_check; }
    // Replaces the check by one of `mode` (a fresh one: nothing under way is kept).
    void SetCheckMode(BoardCheckMode mode);
    // The move a hint points at: both bottles are outlined until the next tap on the board.
    void ShowHintMove(int source, int target);
    void ClearHintMove() { m_hintSource = m_hintTarget = -1; }
    static int HintSource() { return Instance().m_hintSource; }
    static int HintTarget() { return Instance().m_hintTarget; }

private:
    void Rebuild();
    void ForgetBoard();
    bool IsOnBoard(const BottleController* bottle) const;
    // Largest (lastMatch) or first board index whose originPos equals the bottle's; 0 when none.
    int IndexByOrigin(const BottleController& bottle, bool lastMatch) const;
    void ApplyVerdict(PourVerdict verdict);
    void HandleTapMove(BottleController& tapped);
    void HandleBodyTap(BottleController& tapped);
    void PushMove(const BottleMoveData& move);
    // The refusal shake and the hint; the board does not change.
    void AnswerLockTap(BottleController& lock);
    // Keeps the tap for later when quick taps are on; true when it was kept.
    bool RememberTap(BottleController& bottle, bool onTap);

    BoardHooks m_hooks;
    int m_activeBottleCount = 0;
    std::set<std::string> m_reportedHooks;
    std::vector<BottleController*> m_bottles;
    std::vector<engine::Node*> m_pipes;
    std::vector<int> m_tapBottleIndex;
    std::vector<BottleMoveData> m_moves;
    BottleController* m_source = nullptr;
    bool m_extraEmptyBottleGetted = false;
    bool m_finished = false;
    bool m_finishRequested = false;
    uint32_t m_build = 0;
    int m_firstClick = 0;
    bool m_isBottleFull = false;
    bool m_isColorWrong = false;
    engine::Node* m_tapWall = nullptr;
    engine::Sequence m_spawnSequence;
    engine::Sequence m_stillSpawnSequence;
    bool m_quickTapsChosen = false;
    bool m_colorSymbols = false;
    std::optional<bool> m_quickTapsFixed;
    BottleController* m_pendingTap = nullptr;
    bool m_pendingOnTap = false;  // the remembered tap hit the bottle's tap
    std::unique_ptr<BoardCheck> m_check;
    std::vector<BottleValue> m_checkPosition;  // reused each frame
    int m_hintSource = -1;
    int m_hintTarget = -1;
};

}  // namespace decant
