/*
 * Runs the board for one level after another: it fills the board from node pools, keeps the stack
 * of accepted moves and answers questions about the board's state. A level starts in InitBottles,
 * which resets the state and replays one of two sequences made in the constructor; the sequence
 * calls Rebuild halfway, which returns the old nodes to their pools, spawns the new ones and lays
 * them out. The pools must exist by then, or nothing is spawned. Level data, sounds and the
 * level's end go through the hooks, so the board does not know who supplies them.
 */
#include "board/bottles_manager.h"
#include "board/game_events.h"

#include <algorithm>

#include "board/board_layout.h"
#include "board/bottle_view_layer.h"
#include "board/spout_controller.h"
#include "engine/accessibility.h"
#include "engine/log.h"
#include "engine/messenger.h"
#include "engine/tween.h"
#include "puzzle/level_data.h"

namespace decant {

namespace {

// Equal to kMaxBottles but a separate number, so raising one does not raise the other.
constexpr int kBottlePoolSize = 14;
constexpr int kSpoutPoolSize = 4;
constexpr int kPipePoolSize = 8;
// The camera table covers 14 bottles; the main page refuses the extra bottle beyond 13.
constexpr int kMaxBottles = 14;
// The board leaves to x = -10 and comes in from x = +10, so it always travels left.
constexpr float kSlideDistance = 10;

}  // namespace

BottlesManager::BottlesManager() : m_check(std::make_unique<BoardCheck>(BoardCheckMode::Thread)) {
    m_tapWall = AddChild("tapWall");
    m_tapWall->SetActive(false);
    // This reaches the hooks through Instance(), so the singleton must already answer for this
    // object while its constructor runs.
    InstallBoardDrawing(*this);
    // Made once, paused, and replayed from its start for every level.
    m_spawnSequence = engine::Sequence::Create().SetTarget(this).SetAutoKill(false).Pause();
    // Rebuild runs with the board at x = -10 and leaves it at +10, and the second move has to
    // start from there. scrollDuration is read here, once: at its initial 0.3 a change of level
    // takes 0.6 in all, and setting it later does not alter these sequences.
    m_spawnSequence
        .Append(engine::Tween::LocalMoveTo(this, {-kSlideDistance, 0, 0}, scrollDuration))
        .AppendCallback([this] { Rebuild(); })
        .Append(engine::Tween::LocalMoveTo(this, {0, 0, 0}, scrollDuration));
    // Reduced motion: the same steps at the same times (what waits on the new board still
    // waits as long), with a cut where the slides were.
    m_stillSpawnSequence = engine::Sequence::Create().SetTarget(this).SetAutoKill(false).Pause();
    m_stillSpawnSequence.AppendInterval(scrollDuration)
        .AppendCallback([this] { Rebuild(); })
        .AppendInterval(scrollDuration);
}

BottlesManager::~BottlesManager() = default;

const LevelData* BottlesManager::CurrentLevel() {
    const LevelData* level = board_hooks::Ask(Hooks().levelData, "levelData", nullptr);
    if (!level)
        board_hooks::ReportMissing("the level on the board");
    return level;
}

// ----- pools -----

void BottlesManager::InitBottlePool(engine::Pool::Factory factory) {
    if (factory)
        engine::Pool::Create("Bottle", std::move(factory), kBottlePoolSize, *this);
}

void BottlesManager::InitSpoutPool(engine::Pool::Factory factory) {
    if (factory)
        engine::Pool::Create("Spout", std::move(factory), kSpoutPoolSize, *this);
}

void BottlesManager::InitPipePool(engine::Pool::Factory factory) {
    if (factory)
        engine::Pool::Create("Pipe", std::move(factory), kPipePoolSize, *this);
}

void BottlesManager::InitPools() {
    InitBottlePool([] { return std::make_unique<BottleController>(); });
    InitSpoutPool([] { return std::make_unique<SpoutController>(); });
    InitPipePool([] { return std::make_unique<engine::Node>("Pipe"); });
}

// ----- building -----

void BottlesManager::ForgetBoard() {
    // Runs twice for each level, in InitBottles and again in Rebuild. Both times the old bottles
    // are still listed, so a boardRebuilt handler must not expect the new ones yet.
    m_check->Forget();
    if (m_hooks.boardRebuilt)
        m_hooks.boardRebuilt();
}

void BottlesManager::InitBottles() {
    // Rebuild counts once more. From build 5, the slide-out runs as 6 and the new board as 7, so a
    // pour begun on the old bottles during the slide matches neither the board before nor the one
    // after.
    ++m_build;
    ForgetBoard();
    m_finished = false;
    m_finishRequested = false;
    m_source = nullptr;
    m_pendingTap = nullptr;
    m_moves.clear();
    if (engine::Accessibility::ReducedMotion()) {
        // The other sequence may still be running if the motion setting changed in mid-slide; left
        // alone, it would call Rebuild a second time.
        m_spawnSequence.Pause();
        m_stillSpawnSequence.Restart();
    } else {
        m_stillSpawnSequence.Pause();
        m_spawnSequence.Restart();
    }
}

void BottlesManager::Rebuild() {
    ++m_build;
    ForgetBoard();
    SetLocalPosition({0, 0, 0});
    // Taps during the slide-out still reach the old bottles; their moves must not outlive them.
    m_moves.clear();
    m_source = nullptr;
    m_pendingTap = nullptr;
    // Must come before the lists are cleared, since it finds the nodes to release through them.
    ReclaimBottlesToPool();
    m_bottles.clear();
    m_pipes.clear();
    m_tapBottleIndex.clear();
    board_hooks::Call(m_hooks.playSound, "playSound", std::string("PopUp"));
    const LevelData* level = CurrentLevel();
    // For a level of 12 bottles with the extra one granted, count is 13 and the last i is 12, one
    // past the level's own bottles, so ResetLayers has to accept that index. Without a level count
    // is 0, and the loop never dereferences the null pointer.
    int count = level ? level->BottleCount() + (m_extraEmptyBottleGetted ? 1 : 0) : 0;
    for (int i = 0; i < count; ++i) {
        if (BottleController* bottle = SpawnBottle())
            bottle->ResetLayers(*level, i);
    }
    if (level && level->hasDividingWall) {
        m_tapWall->SetActive(true);
        for (size_t i = 0; i < level->BottleData.size(); ++i) {
            if (level->BottleData[i].bottleType != BottleType::Tap)
                continue;
            // An index into the level's data. It is also the board index as long as every spawn
            // above succeeded, because bottles are appended in level order.
            m_tapBottleIndex.push_back(int(i));
            SpawnPipe();
        }
    } else {
        m_tapWall->SetActive(false);
    }
    LayoutBottles();
    // Comes after the layout, which is made with the board at its resting place. With reduced
    // motion there is no slide to bring it back, so it stays at 0.
    SetLocalPosition({engine::Accessibility::ReducedMotion() ? 0 : kSlideDistance, 0, 0});
}

void BottlesManager::AddEmptyBottle() {
    if (int(m_bottles.size()) >= kMaxBottles) {
        engine::Log::Warning("AddEmptyBottle: the board already holds 14 bottles");
        return;
    }
    // Neither InitBottles nor Rebuild clears this, so later builds include the extra bottle until
    // SetExtraEmptyBottleGetted(false).
    m_extraEmptyBottleGetted = true;
    BottleController* bottle = SpawnBottle();
    if (!bottle)
        return;
    // SpawnBottle has already appended the bottle: on a board of 13 the size is now 14 and its
    // index 13.
    bottle->ResetLayers(int(m_bottles.size()) - 1);
    LayoutBottles();
}

BottleController* BottlesManager::SpawnBottle() {
    engine::Pool* pool = BottlePool();
    if (!pool) {
        engine::Log::Error("SpawnBottle: the bottle pool does not exist");
        return nullptr;
    }
    auto* bottle = pool->GetAs<BottleController>();
    if (bottle)
        m_bottles.push_back(bottle);
    return bottle;
}

engine::Node* BottlesManager::SpawnPipe() {
    engine::Pool* pool = PipePool();
    if (!pool) {
        engine::Log::Error("SpawnPipe: the pipe pool does not exist");
        return nullptr;
    }
    engine::Node* pipe = pool->Get();
    if (pipe)
        m_pipes.push_back(pipe);
    return pipe;
}

// Leaves both lists as they are. The caller clears them, as Rebuild does, or a second call would
// release the same nodes again.
void BottlesManager::ReclaimBottlesToPool() {
    if (engine::Pool* pool = BottlePool()) {
        for (BottleController* bottle : m_bottles)
            pool->Release(bottle);
    }
    if (engine::Pool* pool = PipePool()) {
        for (engine::Node* pipe : m_pipes)
            pool->Release(pipe);
    }
}

// ----- moves -----

void BottlesManager::Swap(const BottleMoveData& data) {
    data.Source->PourTo(*data.Target, data.ColorIndex, data.Amount, false);
}

void BottlesManager::TapSwap(const BottleMoveData& data) {
    data.Source->TapTo(*data.Target, data.ColorIndex, data.Amount, false);
}

void BottlesManager::Undo() {
    if (m_moves.empty()) {
        engine::Log::Warning("Undo: there is no move to take back");
        return;
    }
    // Liquid in flight would be counted twice.
    if (BottleController::ActiveBottleCount() > 0) {
        engine::Log::Warning("Undo: refused while a bottle is moving");
        return;
    }
    // A copy, because pop_back ends the life of the stack's own element.
    BottleMoveData move = m_moves.back();
    m_moves.pop_back();
    if (!IsOnBoard(move.Source) || !IsOnBoard(move.Target)) {
        engine::Log::Error("Undo: the move's bottles are no longer on the board");
        return;
    }
    // The cap comes off before the liquid starts back.
    if (move.Target->IsDone())
        move.Target->OpenCap();
    if (move.isTap) {
        // The roles are reversed: a move of 2 units from A to B is taken back by B giving 2 to A.
        // The final true marks an undo, where Swap and TapSwap pass false.
        move.Target->TapTo(*move.Source, move.ColorIndex, move.Amount, true);
    } else {
        move.Target->PourTo(*move.Source, move.ColorIndex, move.Amount, true);
    }
}

void BottlesManager::ChallengeStepsLimit() {
    if (!board_hooks::Ask(m_hooks.inChallengeLevel, "inChallengeLevel", false))
        return;
    board_hooks::Call(m_hooks.updateChallengeSteps, "updateChallengeSteps");
    const LevelData* level = CurrentLevel();
    if (!level || level->restrictType != RestrictType::Steps)
        return;
    // With 20 steps and 5 retry steps the level fails once the stack holds 25 moves. Undo shortens
    // the stack, so a move taken back returns its step.
    int allowance = level->steps + board_hooks::Ask(m_hooks.retrySteps, "retrySteps", 0);
    if (int(m_moves.size()) >= allowance) {
        board_hooks::Call(m_hooks.openChallengeLevelFailed, "openChallengeLevelFailed");
    }
}

void BottlesManager::NoSteps() {
    if (!ContainsDuplicate(m_bottles))
        engine::Messenger::Broadcast(events::OnNoSteps, true);
}

bool BottlesManager::ContainsDuplicate(const std::vector<BottleController*>& bottles) {
    std::vector<const BottleValue*> values;
    values.reserve(bottles.size());
    for (const BottleController* bottle : bottles)
        values.push_back(&bottle->Value());
    // The qualifier is needed: inside the class the plain name finds this member and hides the
    // free function.
    return decant::ContainsDuplicate(std::span<const BottleValue* const>(values));
}

// Reaches only the bottles on the board now, not those waiting in the pool.
void BottlesManager::ChangeSkin(const std::string& bottleId) {
    for (BottleController* bottle : m_bottles)
        bottle->ChangeSkin(bottleId);
}

void BottlesManager::ChangeCap(const std::string& capId) {
    for (BottleController* bottle : m_bottles)
        bottle->ChangeCap(capId);
}

// ----- state -----

bool BottlesManager::AtRest() {
    if (BottleController::ActiveBottleCount() > 0)
        return false;
    const auto& bottles = Instance().m_bottles;
    return std::all_of(bottles.begin(), bottles.end(), [](const BottleController* b) {
        return b->State() == BottleState::Idle && !b->isVibration() && !b->IsShaking();
    });
}

// True for a board with no bottles, as all_of is on an empty range.
bool BottlesManager::IsDone() {
    const auto& bottles = Instance().m_bottles;
    return std::all_of(bottles.begin(), bottles.end(), [](auto* b) { return b->IsDone(); });
}

int BottlesManager::IndexOf(const BottleController* bottle) {
    const auto& bottles = Instance().m_bottles;
    auto it = std::find(bottles.begin(), bottles.end(), bottle);
    return it == bottles.end() ? -1 : int(it - bottles.begin());
}

BoardShape BottlesManager::Shape() {
    // Asks the hook directly rather than through CurrentLevel, so a null level simply means no
    // wall. The count comes from the board and so includes the extra bottle.
    const LevelData* level = board_hooks::Ask(Hooks().levelData, "levelData", nullptr);
    return {int(Instance().m_bottles.size()), level && level->hasDividingWall};
}

// Compares addresses without dereferencing. A pooled bottle can return in a later build at the
// same address, so this cannot tell builds apart; clearing the moves on each build does that.
bool BottlesManager::IsOnBoard(const BottleController* bottle) const {
    return bottle && std::find(m_bottles.begin(), m_bottles.end(), bottle) != m_bottles.end();
}

void BottlesManager::PlayVictory() {
    m_finished = true;
    board_hooks::Call(m_hooks.playParticle, "playParticle", BoardHooks::Particle::Settle,
                      engine::Vec3{}, 3.0f);
    board_hooks::Call(m_hooks.playSound, "playSound", std::string("Victory"));
}

void BottlesManager::RequestFinishLevel() {
    // Two pours ending on one solved board would otherwise finish (and pay for) the level twice.
    if (m_finishRequested)
        return;
    // Set before the call: a finishLevel that leads back here stops at the test above, and one
    // that starts a new level at once keeps the reset InitBottles makes.
    m_finishRequested = true;
    board_hooks::Call(m_hooks.finishLevel, "finishLevel");
}

void BottlesManager::SetCheckMode(BoardCheckMode mode) {
    // Copied out first, because the old check is destroyed by the assignment below. References
    // obtained from check() end with it.
    const BoardCheckBudgets budgets = m_check->budgets();
    const bool watching = m_check->watching();
    m_check = std::make_unique<BoardCheck>(mode);
    m_check->SetBudgets(budgets);
    m_check->SetWatching(watching);
}

// Board indices, stored unchecked; the drawing skips any outside the bottle list.
void BottlesManager::ShowHintMove(int source, int target) {
    m_hintSource = source;
    m_hintTarget = target;
}

void BottlesManager::Deselect() {
    // Tells the bottle it is no longer selected, which ClearSelection does not.
    if (m_source)
        m_source->OnDeselect();
    m_source = nullptr;
}

}  // namespace decant
