#include "board/bottle_controller.h"

#include "board/board_layout.h"
#include "board/bottles_manager.h"
#include "board/game_content.h"
#include "board/tap_controller.h"
#include "engine/accessibility.h"
#include "engine/ambient.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/time.h"
#include "engine/tween_manager.h"
#include "puzzle/float_text.h"
#include "puzzle/level_data.h"

namespace decant {

namespace {

constexpr float kScale = BottleController::kTemplateScale;

// Takes the position in the unscaled units of the sprite, so a y of 1.6 ends up at 1.44 with the
// scale of 0.9. The scale applies to the position alone, not to the node.
engine::Node* AddAnchor(engine::Node& parent, const char* name, engine::Vec3 position) {
    engine::Node* anchor = parent.AddChild(name);
    anchor->SetLocalPosition(position * kScale);
    return anchor;
}

}  // namespace

// The anchors follow the bottle sprite of about 0.9 x 3.2 units with a 0.6 wide mouth, scaled
// by kTemplateScale; so do the cap, lock and tap pictures.
BottleController::BottleController() : Node("Bottle") {
    m_topLeftPivot = AddAnchor(*this, "topLeftPivot", {-0.3f, 1.6f});
    m_topRightPivot = AddAnchor(*this, "topRightPivot", {0.3f, 1.6f});
    m_bottomLeftPivot = AddAnchor(*this, "bottomLeftPivot", {-0.4f, -1.5f});
    m_bottomRightPivot = AddAnchor(*this, "bottomRightPivot", {0.4f, -1.5f});
    // The tap sits under the bottle on its pipe, which the layout hangs kPipeOffsetX right of the
    // centre whatever the bottle's size; the stream leaves through the bottom.
    m_tapPivot = AddChild("tapPivot");
    // Set without AddAnchor, which would shrink the pipe offset too; only the y is scaled here, to
    // -1.35.
    m_tapPivot->SetLocalPosition({kPipeOffsetX, -1.5f * kScale, 0});
    m_capOpenPos = AddAnchor(*this, "capOpenPos", {0, 2.6f});
    m_capClosePos = AddAnchor(*this, "capClosePos", {0, 1.7f});
    // UpdateColorHeight reads both current pivots without a null check, so they need a side before
    // the first pour picks one.
    m_curTopPivot = m_topRightPivot;
    m_curBottomPivot = m_bottomRightPivot;
    m_cap = AddChild("cap");
    m_cap->SetLocalPosition(m_capOpenPos->localPosition());
    m_cap->SetActive(false);
    m_wave = AddAnchor(*this, "wave", {});
    m_wave->SetActive(false);
    // The lock rides in the neck, clear of the liquid and its question marks.
    m_lockMarker = AddAnchor(*this, "lockMarker", {0, 1.3f});
    m_lockMarker->SetActive(false);
    m_tapMarker = AddChild<TapController>("tapMarker");
    m_tapMarker->SetLocalPosition({kPipeOffsetX, -1.9f * kScale, 0});
    for (engine::Node* part : {m_cap, m_lockMarker, static_cast<engine::Node*>(m_tapMarker)})
        part->SetLocalScale({kScale, kScale});
    m_tapMarker->SetActive(false);
}

BottleController::~BottleController() {
    if (m_pour.active)
        CountActive(-1);
}

int BottleController::ActiveBottleCount() {
    return BottlesManager::Instance().activeBottleCount();
}

void BottleController::CountActive(int change) {
    // A bottle outliving its board (a pool emptied after the board went) has nothing to count to.
    if (BottlesManager::HasInstance())
        BottlesManager::Instance().SetActiveBottleCount(ActiveBottleCount() + change);
}

// ----- loading and preparing -----

void BottleController::ResetLayers(int bottleIndex) {
    const LevelData* level = BottlesManager::CurrentLevel();
    if (!level) {
        // With a count of 0 no index passes the range test of the other overload, so the bottle
        // takes its empty, normal branch.
        LevelData none;
        none.FullBottleCount = 0;  // no level: an empty bottle
        ResetLayers(none, bottleIndex);
        return;
    }
    ResetLayers(*level, bottleIndex);
}

void BottleController::ResetLayers(const LevelData& level, int bottleIndex) {
    AbandonPour(false);
    m_wave->SetActive(false);
    m_state = BottleState::Idle;
    m_value.DestTotalAmount = 0;
    m_look.topSpacePercent = 0.2f;
    m_pourInBottleCount = 0;
    m_opAmount = 0;
    m_value.Layers.clear();
    m_hideColorLevel = level.playType == PlayType::HideColor;

    if (bottleIndex >= 0 && bottleIndex < level.FullBottleCount) {
        if (bottleIndex >= int(level.BottleData.size())) {
            engine::Log::Error("ResetLayers: level has no bottle entry " +
                               std::to_string(bottleIndex));
            ApplyBottleType(BottleType::Normal);
        } else {
            const BottleData& data = level.BottleData[size_t(bottleIndex)];
            for (auto it = data.WaterLayers.rbegin(); it != data.WaterLayers.rend(); ++it) {
                m_value.Layers.push_back(*it);
                m_value.DestTotalAmount += it->Amount;
            }
            ApplyBottleType(data.bottleType);
        }
    } else {
        ApplyBottleType(BottleType::Normal);
    }
    RefreshAfterLoad();
    if (m_hideColorLevel) {
        UpdateQuestionMark();
    } else {
        HideQuestionMark();
    }
}

void BottleController::ApplyBottleType(BottleType type) {
    m_value.bottleType = type;
    m_lockMarker->SetActive(type == BottleType::Lock);
    m_tapMarker->SetActive(type == BottleType::Tap);
}

// Capacity comes before the heights, because UpdateColorHeight divides by it.
void BottleController::RefreshAfterLoad() {
    UpdateMatColor();
    UpdateBottleCapacity();
    UpdateColorHeight();
}

void BottleController::Init() {
    // Pours of this bottle still under way end at once, callbacks and all (the liquid arrives,
    // the target comes to rest, a solved board still finishes), instead of being dropped halfway
    // with their bottles never idle again. The layout has just placed the bottle; it stays there.
    engine::Vec3 placed = localPosition();
    auto running = std::move(m_pourSequences);
    m_pourSequences.clear();
    for (auto& sequence : running)
        sequence.Complete(true);
    OpenCap();
    // The shake stops with everything else. Its end event will not come, so the bottle must not
    // keep ignoring taps.
    m_isVibration = false;
    engine::TweenManager::KillTree(this);
    AbandonPour(true);
    // A target whose last source was cut short has nothing arriving any more.
    if (m_state == BottleState::PourIn && m_pourInBottleCount == 0)
        m_state = BottleState::Idle;
    SetLocalPosition(placed);
    SetLocalRotation(0);
    // A pooled bottle may come back from a board where it pulsed as the extra bottle; the
    // killed pulse leaves it wherever it was.
    SetLocalScale({1, 1});
    m_originPos = position();
    auto& hooks = BottlesManager::Hooks();
    std::string skin = board_hooks::Ask(hooks.selectedBottleName, "selectedBottleName", "");
    if (!skin.empty())
        ChangeSkin(skin);
    std::string capName = board_hooks::Ask(hooks.selectedCapName, "selectedCapName", "");
    if (!capName.empty())
        ChangeCap(capName);
}

void BottleController::ChangeSkin(const std::string& bottleId) {
    const BottleSkinData* skin = GameContent::LevelDatabase().GetSkinDataByName(bottleId);
    if (!skin || skin->BottleSprite.empty() || skin->WaterSprite.empty())
        return;
    m_look.bottleSprite = skin->BottleSprite;
    m_look.waterSprite = skin->WaterSprite;
    m_look.waveMaskSprite = skin->WaterSprite;
}

void BottleController::ChangeCap(const std::string& capId) {
    const CapData* capData = GameContent::LevelDatabase().GetCapDataByName(capId);
    if (!capData || capData->CapSprite.empty())
        return;
    m_look.capSprite = capData->CapSprite;
}

// ----- taps -----

void BottleController::OnSelect() {
    // The move is relative, so every select needs one matching deselect; two selects in a row
    // would lift the bottle by 0.5 instead of 0.25.
    engine::Tween::MoveBy(this, m_selectMoveOffset, 0.2f);
}

void BottleController::OnDeselect() {
    engine::Tween::MoveBy(this, m_selectMoveOffset * -1.0f, 0.2f);
}

void BottleController::vibration() {
    auto& hooks = BottlesManager::Hooks();
    board_hooks::Call(hooks.playSound, "playSound", std::string("PourNegeative"));
    board_hooks::Call(hooks.vibrate, "vibrate", 20);
    m_shake.Kill();
    // Stand-in for the "vibration" animation: a short wobble about the bottle's own centre.
    m_shake = engine::Sequence::Create().SetTarget(this);
    if (engine::Accessibility::ReducedMotion()) {
        // Still: the board outlines the bottle for as long as the wobble would take.
        m_shake.AppendInterval(kShakeSeconds);
    } else {
        m_shake.Append(engine::Tween::LocalRotateTo(this, 8, 0.06f))
            .Append(engine::Tween::LocalRotateTo(this, -8, 0.12f))
            .Append(engine::Tween::LocalRotateTo(this, 5, 0.1f))
            .Append(engine::Tween::LocalRotateTo(this, 0, 0.08f));
    }
    m_shake.AppendCallback([this] { VibrationEndEvent(); });
    m_isVibration = true;
}

void BottleController::VibrationEndEvent() {
    m_shake.Kill();
    SetLocalRotation(0);
    m_isVibration = false;
}

// ----- hidden colours -----

bool BottleController::IsLayerHidden(int layerIndex) const {
    // With three layers, indices 0 and 1 are hidden and 2, the surface, shows; a single layer is
    // never hidden.
    int count = m_value.Layers.size();
    return m_hideColorLevel && count >= 2 && layerIndex <= count - 2;
}

engine::Color BottleController::LayerColor(int layerIndex) const {
    const PuzzleDatabase& db = GameContent::LevelDatabase();
    if (IsLayerHidden(layerIndex))
        return db.PuzzleColor;
    if (layerIndex < 0 || layerIndex >= m_value.Layers.size())
        return db.PaletteColor(0);
    return db.PaletteColor(m_value.Layers[layerIndex].ColorIndex);
}

void BottleController::UpdateQuestionMark() {
    if (!m_hideColorLevel)
        return;
    float hidden = 0;
    for (int i = 0; i + 1 < m_value.Layers.size(); ++i)
        hidden += m_value.Layers[i].Amount;
    for (int j = 0; j < kQuestionMarkCount; ++j)
        m_look.questionMarkShown[size_t(j)] = hidden > float(j);
}

void BottleController::HideQuestionMark() {
    m_look.questionMarkShown.fill(false);
}

// ----- moving liquid: bookkeeping -----

void BottleController::PourTo(BottleController& target, int colorIndex, float amount, bool isUndo) {
    if (isUndo) {
        UndoGiveBack(target, colorIndex, amount, false);
        return;
    }
    // The totals jump to the final result now while the layers follow during the pour. Moving 2
    // units from a bottle of 3 to one of 1 gives totals of 1 and 3 at once. MoveBottleToTarget
    // adds m_opAmount to the source's total to get back the 3 it tilts for, so this must precede
    // that call.
    m_opAmount += amount;
    target.m_value.DestTotalAmount += amount;
    m_value.DestTotalAmount -= amount;
    if (target.IsEmpty() || target.TopLayer().ColorIndex != colorIndex) {
        // The transfer adds to whatever layer is on top of the target, so a new colour needs its
        // own layer, starting at zero, before the first drop arrives.
        target.m_value.Layers.push_back(WaterLayer(0, colorIndex));
    }
    UpdateMatColor();
    target.UpdateMatColor();
    MoveBottleToTarget(target, amount);
}

// Same books as PourTo, but the transfer then drains the source's bottom layer, and the bottle
// neither travels nor tilts. The liquid still lands on top of the target.
void BottleController::TapTo(BottleController& target, int colorIndex, float amount, bool isUndo) {
    if (isUndo) {
        UndoGiveBack(target, colorIndex, amount, true);
        return;
    }
    m_opAmount += amount;
    target.m_value.DestTotalAmount += amount;
    m_value.DestTotalAmount -= amount;
    if (target.IsEmpty() || target.TopLayer().ColorIndex != colorIndex) {
        engine::Log::Info("add empty layer");
        target.m_value.Layers.push_back(WaterLayer(0, colorIndex));
    }
    UpdateMatColor();
    target.UpdateMatColor();
    TapBottleToTarget(target, amount);
}

// This bottle (the former target) gives the liquid of a move back to `receiver` at once.
void BottleController::UndoGiveBack(BottleController& receiver, int colorIndex, float amount,
                                    bool viaTap) {
    m_opAmount += amount;
    receiver.m_value.DestTotalAmount += amount;
    m_value.DestTotalAmount -= amount;
    // A tap move goes back to the bottom, so an empty surface layer here would be left over.
    if (!viaTap && (receiver.IsEmpty() || receiver.TopLayer().ColorIndex != colorIndex)) {
        receiver.m_value.Layers.push_back(WaterLayer(0, colorIndex));
    }
    receiver.m_opAmount += amount;

    if (IsEmpty()) {
        engine::Log::Error("Undo: the bottle to give back from has no layers");
    } else {
        // Both kinds of move arrived on top of this bottle, so both are taken from its surface: 3
        // units less a move of 2 leave 1. A remainder at or below the threshold counts as an empty
        // layer and goes.
        WaterLayer& surface = m_value.Layers.back();
        surface = WaterLayer(surface.Amount - m_opAmount, colorIndex);
        if (surface.Amount <= kLayerRemoveThreshold)
            m_value.Layers.pop_back();
    }
    m_opAmount = 0;

    LayerList& layers = receiver.m_value.Layers;
    if (!viaTap) {
        // The list cannot be empty here, since the check above has added a layer if none matched.
        WaterLayer& surface = layers.back();
        surface = WaterLayer(surface.Amount + receiver.m_opAmount, colorIndex);
    } else if (layers.empty()) {
        layers.push_back(WaterLayer(receiver.m_opAmount, colorIndex));
    } else if (layers.front().ColorIndex == colorIndex) {
        layers.front() = WaterLayer(layers.front().Amount + receiver.m_opAmount, colorIndex);
    } else {
        // The tap took it from the bottom, so it goes back under the layers there now.
        layers.push_front(WaterLayer(receiver.m_opAmount, colorIndex));
    }
    if (viaTap) {
        for (int i = 0; i < layers.size(); ++i) {
            engine::Log::Info("i " + std::to_string(i) + "Amount " + FloatText(layers[i].Amount) +
                              " color " + std::to_string(layers[i].ColorIndex));
        }
    }
    receiver.m_opAmount = 0;

    // Neither bottle need be animating, so no later frame can be relied on to redraw them. The
    // question marks also change, as the number of covered layers may differ.
    UpdateMatColor();
    receiver.UpdateMatColor();
    UpdateColorHeight();
    receiver.UpdateColorHeight();
    UpdateQuestionMark();
    receiver.UpdateQuestionMark();
}

// Used after a tilting pour, where float subtraction may leave a sliver instead of exact zero.
void BottleController::RemoveSurfaceAtOrBelow(float threshold) {
    if (!IsEmpty() && m_value.Layers.back().Amount <= threshold)
        m_value.Layers.pop_back();
}

// ----- cap -----

void BottleController::ShowCapClosed() {
    // A close still running would go on moving the cap after it has been placed.
    engine::TweenManager::Kill(m_cap);
    m_cap->SetLocalPosition(m_capClosePos->localPosition());
    m_cap->SetActive(true);
    m_value.capClosed = true;
}

void BottleController::OpenCap() {
    engine::TweenManager::Kill(m_cap);
    // CloseCap animates from wherever the cap is, so parking it here gives the next close its full
    // drop, from 2.34 to 1.53 in local y.
    m_cap->SetLocalPosition(m_capOpenPos->localPosition());
    m_cap->SetActive(false);
    m_value.capClosed = false;
}

// ----- frame -----

void BottleController::Update() {
    float dt = engine::Time::deltaTime();
    m_bubbleTimer -= dt;
    // Bubbles come and go with the ambient clock, like their motion.
    if (m_bubbleTimer <= 0 && engine::Ambient::ticked()) {
        m_look.bubblesShown = !m_look.bubblesShown;
        m_bubbleTimer += float(engine::Random::Range(5, 10));
    }
    if (m_pour.transferring)
        StepTransfer(dt);
    if (m_state == BottleState::Idle)
        return;
    if ((m_state == BottleState::PourIn || m_state == BottleState::PourViaTap) &&
        m_opAmount <= 0.01f) {
        m_wave->SetActive(false);
        m_wave->SetPosition({});
    }
    UpdateBottleCapacity();
    UpdateColorHeight();
}

}  // namespace decant
