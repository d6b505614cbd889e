// The pour sequences of a source bottle: move and tilt, pour with a per-frame transfer, return,
// then the target's cap, the victory and the finish. All steps run on scaled game time.

#include <algorithm>
#include <cmath>

#include "board/bottle_controller.h"
#include "board/bottles_manager.h"
#include "board/game_content.h"
#include "board/pour_path.h"
#include "board/spout_controller.h"
#include "engine/accessibility.h"
#include "engine/log.h"
#include "engine/tween_manager.h"

namespace decant {

namespace {

constexpr float kRestToVictory = 0.4f;    // back at rest -> target idle and victory
constexpr float kVictoryToFinish = 0.7f;  // -> stuck test and finish
constexpr float kCapCloseSeconds = 0.4f;
// Reduced motion: a pour's moves and flow take this share of their usual time.
constexpr float kReducedMotionPourShare = 0.5f;
constexpr float kCapDropHeight = 0.3f;
constexpr float kParticleSeconds = 3.0f;

engine::Vec3 RotateAround(engine::Vec3 point, engine::Vec3 pivot, float degrees) {
    float r = degrees * engine::kDeg2Rad, cs = std::cos(r), sn = std::sin(r);
    float x = point.x - pivot.x, y = point.y - pivot.y;
    return {pivot.x + x * cs - y * sn, pivot.y + x * sn + y * cs, point.z};
}

}  // namespace

BottleController* BottleController::PourTarget() const {
    return m_pour.target.GetAs<BottleController>();
}

void BottleController::StartPourBookkeeping(BottleController& target, float amount, bool viaTap) {
    if (m_pour.active) {
        engine::Log::Warning("a pour started while the last one of " + name() + " ran");
        AbandonPour(true);
    }
    CountActive(+1);
    m_state = BottleState::MoveTo;
    target.m_opAmount += amount;
    target.m_state = BottleState::PourIn;
    target.m_pourInBottleCount += 1;

    uint32_t serial = m_pour.serial + 1;
    m_pour = Pour();
    m_pour.serial = serial;
    m_pour.active = true;
    m_pour.viaTap = viaTap;
    m_pour.target = target.handle();
    m_pour.amount = amount;
    m_pour.duration = amount * MoveSeconds();
    m_pour.timeLeft = m_pour.duration;

    bool left = target.position().x < 0;
    m_curTopPivot = left ? m_topLeftPivot : m_topRightPivot;
    m_curBottomPivot = left ? m_bottomLeftPivot : m_bottomRightPivot;
    HideQuestionMark();
}

void BottleController::MoveBottleToTarget(BottleController& target, float amount) {
    StartPourBookkeeping(target, amount, false);
    bool left = m_curTopPivot == m_topLeftPivot;

    // Tilt until the surface reaches the lip, then a little more per unit poured.
    engine::Vec3 lip = m_curTopPivot->localPosition();
    float c = std::atan2(lip.y - m_look.waterLevel, lip.x) * engine::kRad2Deg;
    if (c > 90)
        c = 180 - c;
    float before = m_value.DestTotalAmount + m_opAmount;
    float a = before > 0 ? (90 - c) * amount / before : 0;
    float p = m_pour.duration;

    // Goal: the lip 2 units above the target's centre, just beside its axis, one unit nearer.
    engine::Vec3 lipWorld = m_curTopPivot->position();
    engine::Vec3 centre = position();
    float r = (lipWorld.xy() - centre.xy()).Length();
    float e = std::atan2(std::fabs(lip.x), lip.y) * engine::kRad2Deg;
    float theta = (90 - c - e) * engine::kDeg2Rad;
    float k = left ? 0.1f : -0.12f;
    float across = std::cos(theta) * r * (left ? 1.0f : -1.0f);
    engine::Vec3 to = target.position();
    engine::Vec3 goal{to.x + k + across, to.y + 2 - std::sin(theta) * r, to.z - 1};
    if (left) {
        c = -c;
        a = -a;
    }
    m_pour.degreesPerSecond = p > 0 ? a / p : 0;

    m_wave->SetActive(true);
    float md = MoveSeconds();
    StartPourSequence();
    pourSequence.Append(RaisedMoveTo(this, goal, md))
        .Join(engine::Tween::LocalRotateTo(this, -c, md).SetRelative())
        .Join(engine::Tween::To([this] { return m_look.topSpacePercent; },
                                [this](float v) { m_look.topSpacePercent = v; }, 0, md)
                  .SetTarget(this))
        .Join(engine::Tween::To([this] { return m_realCapacity; },
                                [this](float v) { m_realCapacity = v; }, before, md)
                  .SetTarget(this))
        .AppendCallback([this] {
            m_state = BottleState::PourOut;
            BottleController* to = PourTarget();
            if (!to)
                return;
            float height = m_curTopPivot->position().y - to->m_curBottomPivot->position().y - 0.1f;
            ShowSpout(m_curTopPivot->position(), height, TopLayer().ColorIndex);
            to->m_wave->SetActive(true);
            auto& hooks = BottlesManager::Hooks();
            board_hooks::Call(hooks.playPourSound, "playPourSound",
                              std::clamp(int(m_pour.amount) - 1, 0, 3));
            m_pour.transferring = true;
        })
        .AppendInterval(p);
    AppendReturnAndEnd();
}

void BottleController::TapBottleToTarget(BottleController& target, float amount) {
    StartPourBookkeeping(target, amount, true);
    StartPourSequence();
    pourSequence
        .AppendCallback([this] {
            m_state = BottleState::PourViaTap;
            BottleController* to = PourTarget();
            if (!to)
                return;
            float height =
                m_curBottomPivot->position().y - to->m_curBottomPivot->position().y - 0.1f;
            ShowSpout(m_tapPivot->position(), height, BottomLayer().ColorIndex);
            to->m_wave->SetActive(true);
            auto& hooks = BottlesManager::Hooks();
            board_hooks::Call(hooks.playPourSound, "playPourSound",
                              std::clamp(int(m_pour.amount) - 1, 0, 3));
            m_pour.transferring = true;
        })
        .AppendInterval(m_pour.duration);
    AppendReturnAndEnd();
}

float BottleController::MoveSeconds() const {
    return engine::Accessibility::ReducedMotion() ? m_moveDuration * kReducedMotionPourShare
                                                  : m_moveDuration;
}

// A new sequence for the pour just started. An earlier pour's sequence may still be in its last
// steps (target idle, victory, finish) and runs on beside it.
void BottleController::StartPourSequence() {
    pourSequence = engine::Sequence::Create().SetTarget(this);
    std::erase_if(m_pourSequences, [](const engine::Sequence& s) { return !s.IsActive(); });
    m_pourSequences.push_back(pourSequence);
    // Killed before the bottle was back at rest (Init, a rebuild): the liquid still moves.
    pourSequence.OnKill([this, serial = m_pour.serial] {
        if (m_pour.active && m_pour.serial == serial)
            AbandonPour(true);
    });
}

// Steps 4 to 10 of both pours: stop, return, rest, target idle and victory, finish. The target
// is held by the sequence, since the bottle may start its next pour before these steps end.
void BottleController::AppendReturnAndEnd() {
    float md = MoveSeconds();
    engine::Node::Handle target = m_pour.target;
    const uint32_t build = BottlesManager::Build();
    pourSequence
        .AppendCallback([this] {
            HideSpout();
            m_state = BottleState::MoveBack;
            m_wave->SetActive(false);
        })
        .Append(RaisedMoveTo(this, m_originPos, md))
        .Join(engine::Tween::LocalRotateTo(this, 0, md))
        .Join(engine::Tween::To([this] { return m_look.topSpacePercent; },
                                [this](float v) { m_look.topSpacePercent = v; }, 0.2f, md)
                  .SetTarget(this))
        .Join(engine::Tween::To([this] { return m_realCapacity; },
                                [this](float v) { m_realCapacity = v; }, MaxAmount, md)
                  .SetTarget(this))
        .AppendCallback([this, target] { BackAtRest(target.GetAs<BottleController>()); })
        .AppendInterval(kRestToVictory)
        .AppendCallback([target, build] { AfterRest(target.GetAs<BottleController>(), build); })
        .AppendInterval(kVictoryToFinish)
        .AppendCallback([build] { FinishPour(build); });
}

// ----- the per-frame transfer -----

void BottleController::MoveLiquid(BottleController& target, float units) {
    LayerList& mine = m_value.Layers;
    if (mine.empty() || units <= 0)
        return;
    WaterLayer& from = m_pour.viaTap ? mine.front() : mine.back();
    if (target.m_value.Layers.empty()) {
        target.m_value.Layers.push_back(WaterLayer(0, from.ColorIndex));
    }
    from.Amount -= units;
    m_opAmount -= units;
    target.m_value.Layers.back().Amount += units;
    target.m_opAmount -= units;
    m_pour.moved += units;
}

void BottleController::StepTransfer(float dt) {
    BottleController* target = PourTarget();
    if (!target || m_state == BottleState::Idle || m_pour.timeLeft <= 0) {
        EndTransfer();
        return;
    }
    float step = std::min(dt, m_pour.timeLeft);
    m_pour.timeLeft -= dt;
    // The last frame moves only what is left, so a pour never moves more than its amount: no
    // bottle goes above 4 units and no layer below zero.
    float units = m_pour.duration > 0 ? step * m_pour.amount / m_pour.duration : m_pour.amount;
    MoveLiquid(*target, std::min(units, m_pour.amount - m_pour.moved));
    if (!m_pour.viaTap && m_pour.degreesPerSecond != 0) {
        float degrees = step * m_pour.degreesPerSecond;
        SetPosition(RotateAround(position(), m_curTopPivot->position(), -degrees));
        SetLocalRotation(localRotation() - degrees);
    }
    if (m_pour.timeLeft <= 0) {
        // Frame steps add up to the amount only within float rounding; a finished pour has moved
        // whole units, so both ends of it are whole again.
        MoveLiquid(*target, m_pour.amount - m_pour.moved);
        SnapToWholeUnits(*target);
        EndTransfer();
    }
}

void BottleController::SnapToWholeUnits(BottleController& target) {
    auto snap = [](LayerList& layers) {
        for (int i = 0; i < layers.size(); ++i) {
            float whole = std::round(layers[i].Amount);
            if (std::abs(layers[i].Amount - whole) < 1e-3f)
                layers[i].Amount = whole;
        }
    };
    snap(m_value.Layers);
    snap(target.m_value.Layers);
}

void BottleController::EndTransfer() {
    if (!m_pour.transferring)
        return;
    m_pour.transferring = false;
    BottleController* target = PourTarget();
    if (m_opAmount < 0.05f) {
        m_opAmount = 0;
        if (target)
            target->m_opAmount = 0;
    }
    if (!m_pour.viaTap) {
        RemoveSurfaceAtOrBelow(kLayerRemoveThreshold);
    } else if (!IsEmpty() && m_value.Layers.front().Amount <= kLayerRemoveThreshold) {
        engine::Log::Info("source layers amount " + std::to_string(m_value.Layers.size()));
        m_value.Layers.pop_front();
        UpdateMatColor();
    }
}

// ----- the end of a pour -----

void BottleController::BackAtRest(BottleController* target) {
    // Time stood still for the transfer (the board was inactive): what is left moves now.
    if (target && m_pour.moved < m_pour.amount) {
        MoveLiquid(*target, m_pour.amount - m_pour.moved);
        m_pour.transferring = true;
    }
    EndTransfer();
    m_state = BottleState::Idle;
    if (m_pour.active)
        CountActive(-1);
    m_pour.active = false;
    m_wave->SetLocalPosition({});
    UpdateMatColor();
    UpdateBottleCapacity();
    UpdateColorHeight();
    UpdateQuestionMark();
    if (!target)
        return;
    target->UpdateQuestionMark();
    target->m_pourInBottleCount = std::max(0, target->m_pourInBottleCount - 1);
    if (target->m_pourInBottleCount == 0 && target->IsDone())
        target->CloseCap();
}

void BottleController::AfterRest(BottleController* target, uint32_t build) {
    if (!target || target->m_pourInBottleCount != 0)
        return;
    // With two sources, the earlier one's step may come after the target has come to rest and
    // started a pour of its own; that pour keeps its state.
    if (target->m_state == BottleState::PourIn)
        target->m_state = BottleState::Idle;
    auto& board = BottlesManager::Instance();
    if (build == BottlesManager::Build() && !BottlesManager::Finished() && BottlesManager::IsDone())
        board.PlayVictory();
}

void BottleController::FinishPour(uint32_t build) {
    // The board this pour solved has been left; the one now sliding out or in is another level's.
    if (build != BottlesManager::Build())
        return;
    auto& board = BottlesManager::Instance();
    board.NoSteps();
    if (BottlesManager::IsDone())
        board.RequestFinishLevel();
}

void BottleController::AbandonPour(bool completeLiquid) {
    if (!m_pour.active)
        return;
    BottleController* target = PourTarget();
    if (completeLiquid && target) {
        MoveLiquid(*target, m_pour.amount - m_pour.moved);
        m_pour.transferring = true;
        EndTransfer();
        m_opAmount = 0;
        target->m_opAmount = 0;
    }
    m_pour.transferring = false;
    HideSpout();
    if (target) {
        target->m_pourInBottleCount = std::max(0, target->m_pourInBottleCount - 1);
        if (target->m_pourInBottleCount == 0 && target->m_state == BottleState::PourIn) {
            target->m_state = BottleState::Idle;
        }
    }
    m_state = BottleState::Idle;
    CountActive(-1);
    m_pour.active = false;
}

// ----- spout, tap, cap -----

void BottleController::ShowSpout(engine::Vec3 at, float height, int colorIndex) {
    engine::Pool* pool = BottlesManager::SpoutPool();
    if (!pool) {
        board_hooks::ReportMissing("Spout pool");
        return;
    }
    auto* spout = pool->GetAs<SpoutController>();
    if (!spout)
        return;
    m_pour.spout = spout->handle();
    spout->Show(at, height, GameContent::LevelDatabase().PaletteColor(colorIndex), colorIndex);
}

void BottleController::HideSpout() {
    if (auto* spout = m_pour.spout.GetAs<SpoutController>(); spout && spout->rendererShown) {
        spout->Hide();
    }
    m_pour.spout = {};
}

void BottleController::TapAnim() {
    m_tapAnim.Kill();
    m_tapAnim = engine::Sequence::Create().SetTarget(this);
    for (int i = 0; i < kTapSpriteCount; ++i) {
        m_tapAnim.AppendCallback([this, i] { m_look.tapSpriteIndex = i; })
            .AppendInterval(m_tapDurition);
    }
    m_tapAnim.AppendCallback([this] { m_look.tapSpriteIndex = 0; });
}

void BottleController::CloseCap() {
    engine::Vec3 burstAt{position().x, m_curBottomPivot->position().y, position().z};
    engine::Vec3 closed = m_capClosePos->localPosition();
    engine::TweenManager::Kill(m_cap);
    m_value.capClosed = true;
    m_cap->SetActive(true);
    engine::Tween::LocalMoveTo(m_cap, closed, kCapCloseSeconds).OnComplete([this, burstAt, closed] {
        auto& hooks = BottlesManager::Hooks();
        board_hooks::Call(hooks.playSound, "playSound", std::string("FillUp"));
        board_hooks::Call(hooks.playParticle, "playParticle", BoardHooks::Particle::Complete,
                          burstAt, kParticleSeconds);
        engine::Vec3 rest = position();
        SetPosition(rest + engine::Vec3(0, kCapDropHeight, 0));
        engine::Tween::MoveTo(this, rest, kCapCloseSeconds).SetEase(engine::Ease::OutBounce);
        m_cap->SetLocalPosition(closed);
    });
}

}  // namespace decant
