// A tap on the board: selection, the pour rules with their guide flags, and the moves.

#include "board/bottles_manager.h"
#include "board/game_events.h"
#include "engine/log.h"
#include "engine/messenger.h"
#include "engine/tween.h"

namespace decant {

namespace {

bool AcceptsTaps(const BottleController& bottle) {
    return bottle.State() == BottleState::Idle || bottle.State() == BottleState::PourIn;
}

}  // namespace

int BottlesManager::IndexByOrigin(const BottleController& bottle, bool lastMatch) const {
    int found = -1;
    for (int i = 0; i < int(m_bottles.size()); ++i) {
        if (m_bottles[size_t(i)]->originPos() == bottle.originPos()) {
            found = i;
            if (!lastMatch)
                break;
        }
    }
    return found < 0 ? 0 : found;
}

void BottlesManager::ApplyVerdict(PourVerdict verdict) {
    switch (verdict) {
        case PourVerdict::SameBottle:
        case PourVerdict::SourceEmpty:
            break;
        case PourVerdict::TargetFull:
            m_isBottleFull = true;
            engine::Log::Info("IsBottleFull");
            break;
        case PourVerdict::ColorWrong:
            m_isBottleFull = false;
            m_isColorWrong = true;
            engine::Log::Info("IsColorWrong");
            break;
        case PourVerdict::AcrossWall:
            m_isBottleFull = false;
            break;
        case PourVerdict::Allowed:
            m_isBottleFull = false;
            m_isColorWrong = false;
            break;
    }
}

bool BottlesManager::CanMove(BottleController& source, BottleController& target) {
    // The sides of the wall are taken from the resting positions, as the layout placed them.
    PourVerdict verdict = CheckMove(source.Value(), IndexByOrigin(source, true), target.Value(),
                                    IndexByOrigin(target, true), Shape());
    ApplyVerdict(verdict);
    return verdict == PourVerdict::Allowed;
}

bool BottlesManager::CanTap(BottleController& source, BottleController& target) {
    PourVerdict verdict = CheckTap(source.Value(), target.Value());
    ApplyVerdict(verdict);
    return verdict == PourVerdict::Allowed;
}

void BottlesManager::PushMove(const BottleMoveData& move) {
    m_moves.push_back(move);
    ChallengeStepsLimit();
}

void BottlesManager::CheckHitBottle(BottleController* targetBottle) {
    if (!IsOnBoard(targetBottle)) {
        engine::Log::Warning("CheckHitBottle: the tapped bottle is not on the board");
        return;
    }
    BottleController& target = *targetBottle;
    ClearHintMove();
    if ((target.IsDone() && !target.IsEmpty()) || IsDone())
        return;
    if (target.bottleType() == BottleType::Lock) {
        m_pendingTap = nullptr;
        AnswerLockTap(target);
        return;
    }
    if (target.isVibration() || !AcceptsTaps(target)) {
        RememberTap(target, isTapClicked);
        return;
    }
    m_pendingTap = nullptr;
    if (&target == m_source) {
        Deselect();
        return;
    }
    if (target.extraBottleAnim.IsActive()) {
        target.extraBottleAnim.Pause();
        target.SetLocalScale({1, 1});
    }
    if (board_hooks::Ask(m_hooks.inChallengeLevel, "inChallengeLevel", false)) {
        board_hooks::Call(m_hooks.bottleClicked, "bottleClicked");
    }
    std::string tapLine = std::string("Tap clicked ") + (isTapClicked ? "True" : "False");
    engine::Log::Info(tapLine);

    if (isTapClicked) {
        engine::Log::Info(tapLine);
        HandleTapMove(target);
        board_hooks::Call(m_hooks.bottleTapGuideHide, "bottleTapGuideHide");
        return;
    }
    HandleBodyTap(target);
    if (int(m_bottles.size()) >= 14) {
        board_hooks::Call(m_hooks.bottleTapGuideHide, "bottleTapGuideHide");
    }
    if (board_hooks::Ask(m_hooks.curLevelIndex, "curLevelIndex", -1) == 0) {
        engine::Messenger::Broadcast(events::OnFirstGuideUpdate, m_firstClick);
        ++m_firstClick;
    }
}

void BottlesManager::AnswerLockTap(BottleController& lock) {
    // A lock never takes part in a move and the selection stays; the player learns why nothing
    // happened. A lock still receiving from its tap is not shaken under the stream.
    if (lock.State() == BottleState::Idle && !lock.isVibration())
        lock.vibration();
    board_hooks::Call(m_hooks.bottleLocked, "bottleLocked");
}

bool BottlesManager::RememberTap(BottleController& bottle, bool onTap) {
    if (!QuickTaps())
        return false;
    m_pendingTap = &bottle;
    m_pendingOnTap = onTap;
    return true;
}

void BottlesManager::Update() {
    m_checkPosition.resize(m_bottles.size());
    for (size_t i = 0; i < m_bottles.size(); ++i)
        m_checkPosition[i] = m_bottles[i]->Value();
    const LevelData* level = board_hooks::Ask(m_hooks.levelData, "levelData", nullptr);
    const bool extraBottle = !m_hooks.extraBottleOffered || m_hooks.extraBottleOffered();
    // A finished board has nothing left to check; neither has one sliding out.
    const bool settled = AtRest() && !m_finished && !m_spawnSequence.IsPlaying();
    m_check->Update(m_checkPosition, level && level->hasDividingWall, m_build, settled,
                    extraBottle);

    BottleController* pending = m_pendingTap;
    if (!pending)
        return;
    if (!IsOnBoard(pending)) {
        m_pendingTap = nullptr;
        return;
    }
    if (pending->State() != BottleState::Idle || pending->isVibration() || pending->IsShaking())
        return;
    m_pendingTap = nullptr;
    const bool wasTapClicked = isTapClicked;
    isTapClicked = m_pendingOnTap;
    CheckHitBottle(pending);
    isTapClicked = wasTapClicked;
}

void BottlesManager::SetQuickTaps(bool on) {
    m_quickTapsChosen = on;
    if (!QuickTaps())
        m_pendingTap = nullptr;
}

void BottlesManager::FixQuickTaps(std::optional<bool> on) {
    m_quickTapsFixed = on;
    if (!QuickTaps())
        m_pendingTap = nullptr;
}

void BottlesManager::HandleTapMove(BottleController& tapped) {
    int i = IndexByOrigin(tapped, false);
    int below = TapTargetIndex(i, int(m_bottles.size()));
    if (below < 0)
        return;  // a bottle of the lower half has nothing below it
    BottleController& source = *m_bottles[size_t(i)];
    BottleController& target = *m_bottles[size_t(below)];
    // A bottle that is still receiving, or a target that is itself away pouring, would have its
    // liquid moved by two pours at once.
    if (source.State() != BottleState::Idle || !AcceptsTaps(target)) {
        if (&source == &tapped && RememberTap(tapped, true))
            return;
        engine::Log::Info("tap move refused: a bottle is busy");
        return;
    }
    if (!CanTap(source, target))
        return;
    WaterLayer bottom = source.BottomLayer();
    BottleMoveData move{&source, &target, bottom.ColorIndex, PourAmount(bottom, target.Value()),
                        true};
    PushMove(move);
    TapSwap(move);
    source.TapAnim();
}

void BottlesManager::HandleBodyTap(BottleController& tapped) {
    if (!m_source) {
        if (tapped.State() == BottleState::Idle) {
            m_source = &tapped;
            tapped.OnSelect();
        }
        return;
    }
    BottleController& source = *m_source;
    // The selected bottle may have started receiving since (a tap pour from above): it still
    // pours, its surface takes the stream and gives the pour. Draining through its own tap it
    // cannot pour as well.
    if (source.State() != BottleState::Idle && source.State() != BottleState::PourIn) {
        engine::Log::Info("pour refused: the selected bottle is draining");
        Deselect();
        return;
    }
    if (CanMove(source, tapped)) {
        WaterLayer surface = source.TopLayer();
        BottleMoveData move{&source, &tapped, surface.ColorIndex,
                            PourAmount(surface, tapped.Value()), false};
        PushMove(move);
        Swap(move);
        Deselect();
    } else {
        engine::Log::Info("vibration!");
        tapped.vibration();
        Deselect();
    }
    board_hooks::Call(m_hooks.bottleGuideDisplay, "bottleGuideDisplay");
}

}  // namespace decant
