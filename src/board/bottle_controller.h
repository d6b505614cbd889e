#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "board/bottle_look.h"
#include "board/bottle_state.h"
#include "engine/color.h"
#include "engine/node.h"
#include "engine/sequence.h"
#include "engine/tween.h"
#include "puzzle/pour_rules.h"

namespace decant {

struct LevelData;
class SpoutController;

// One bottle of the board: its layers and the liquid in flight, its animation state, its kind
// (normal, lock, tap), hidden colours, selection, the refusal shake, skin and cap, and the pour
// sequences. It draws nothing; the drawing reads the state under "Drawing state".
//
// Children (found by name): the anchors "topLeftPivot", "topRightPivot", "bottomLeftPivot",
// "bottomRightPivot", "tapPivot", "capOpenPos", "capClosePos"; the nodes "cap", "wave",
// "lockMarker" and "tapMarker" (a TapController, the touch area of the tap).
class BottleController : public engine::Node {
public:
    static constexpr float MaxAmount = kBottleMaxAmount;
    static constexpr int kQuestionMarkCount = BottleLook::kQuestionMarkCount;
    static constexpr int kBandCount = BottleLook::kBandCount;
    static constexpr int kTapSpriteCount = 4;
    // The template's size against the 0.9 x 3.2 unit glass its anchors and art are drawn for: two
    // rows at the smallest camera stand 3.36 units apart, which must hold a bottle, its cap and
    // the lift of a selected one below.
    static constexpr float kTemplateScale = 0.9f;

    BottleController();
    ~BottleController() override;

    // ----- rules state -----
    const BottleValue& Value() const { return m_value; }
    const LayerList& Layers() const { return m_value.Layers; }
    BottleState State() const { return m_state; }
    void SetState(BottleState state) { m_state = state; }
    // Bottles moving as the source of a pour, from the start of their move until back at rest.
    // The board's count (BottlesManager::activeBottleCount), by the name the pages use.
    static int ActiveBottleCount();
    float DestTotalAmount() const { return m_value.DestTotalAmount; }
    void SetDestTotalAmount(float amount) { m_value.DestTotalAmount = amount; }
    BottleType bottleType() const { return m_value.bottleType; }

    bool IsFull() const { return m_value.IsFull(); }
    bool IsEmpty() const { return m_value.IsEmpty(); }
    bool IsDone() const { return m_value.IsDone(); }
    WaterLayer TopLayer() const { return m_value.TopLayer(); }
    WaterLayer BottomLayer() const { return m_value.BottomLayer(); }

    // ----- pour and shake state (read by the board and the drawing) -----
    // Pours flowing into this bottle now.
    int pourInBottleCount() const { return m_pourInBottleCount; }
    // The refusal shake plays; taps are ignored meanwhile.
    bool isVibration() const { return m_isVibration; }
    // The resting position, taken by Init.
    engine::Vec3 originPos() const { return m_originPos; }
    // Seconds of the move each way, and of pouring per unit.
    float moveDuration() const { return m_moveDuration; }
    // The seconds a pour's move, and its pouring of one unit, take now: shorter with reduced
    // motion. Only the animation: a pour ends with the same board either way.
    float MoveSeconds() const;

    // ----- loading and preparing -----
    // Loads board position `bottleIndex` of the board's current level.
    void ResetLayers(int bottleIndex);
    void ResetLayers(const LevelData& level, int bottleIndex);
    // After a layout: cap open and hidden, shake and every animation stopped, upright, the current
    // position kept as originPos, the player's skin and cap applied.
    void Init();
    void ChangeSkin(const std::string& bottleId);
    void ChangeCap(const std::string& capId);

    // ----- taps -----
    void OnSelect();
    void OnDeselect();
    // The refusal shake; VibrationEndEvent ends it.
    void vibration();
    void VibrationEndEvent();
    bool IsShaking() const { return m_shake.IsActive(); }
    // The refusal shake's length, wobbling or (reduced motion) outlined.
    static constexpr float kShakeSeconds = 0.36f;

    // ----- hidden colours -----
    // Whether layer i is drawn in the puzzle colour (HideColor levels: every layer below the
    // surface while there are two or more).
    bool IsLayerHidden(int layerIndex) const;
    engine::Color LayerColor(int layerIndex) const;
    void UpdateQuestionMark();
    void HideQuestionMark();

    // ----- moving liquid -----
    // With isUndo false: the bookkeeping at the start of a pour, then its animation. With isUndo
    // true (called on the former target, giving back to the former source): the whole transfer
    // at once.
    void PourTo(BottleController& target, int colorIndex, float amount, bool isUndo);
    void TapTo(BottleController& target, int colorIndex, float amount, bool isUndo);
    void MoveBottleToTarget(BottleController& target, float amount);
    void TapBottleToTarget(BottleController& target, float amount);
    void TapAnim();
    // A pour of this bottle as the source is under way (from its start until back at rest).
    bool IsPouring() const { return m_pour.active; }

    // ----- cap -----
    bool CapClosed() const { return m_value.capClosed; }
    void CloseCap();  // the timed close with bounce, burst and sound
    // Straight to closed (layout of bottles already complete) or open and hidden (undo, Init).
    void ShowCapClosed();
    void OpenCap();

    // ----- drawing state -----
    // What the view draws (board/bottle_look.h).
    const BottleLook& look() const { return m_look; }
    engine::Tween extraBottleAnim;  // the new-bottle pulse
    engine::Sequence pourSequence;

    void UpdateMatColor();
    void TapUpdateMatColor() { UpdateMatColor(); }
    void UpdateBottleCapacity();
    void UpdateColorHeight();

    Node* topLeftPivot() const { return m_topLeftPivot; }
    Node* topRightPivot() const { return m_topRightPivot; }
    Node* bottomLeftPivot() const { return m_bottomLeftPivot; }
    Node* bottomRightPivot() const { return m_bottomRightPivot; }
    Node* tapPivot() const { return m_tapPivot; }
    Node* curTopPivot() const { return m_curTopPivot; }
    Node* curBottomPivot() const { return m_curBottomPivot; }
    Node* cap() const { return m_cap; }
    Node* wave() const { return m_wave; }
    Node* lockMarker() const { return m_lockMarker; }
    Node* tapMarker() const { return m_tapMarker; }

    void Update() override;

private:
    // The pour this bottle runs as the source.
    struct Pour {
        uint32_t serial = 0;        // tells this pour's sequence from an earlier one's
        bool active = false;        // counted in ActiveBottleCount
        bool transferring = false;  // the per-frame transfer runs
        bool viaTap = false;
        engine::Node::Handle target;
        engine::Node::Handle spout;
        float amount = 0;    // whole units of the move
        float moved = 0;     // units transferred so far
        float duration = 0;  // pour time p
        float timeLeft = 0;
        float degreesPerSecond = 0;  // extra tilt while pouring
    };

    BottleController* PourTarget() const;
    void StartPourBookkeeping(BottleController& target, float amount, bool viaTap);
    void AppendReturnAndEnd();
    void MoveLiquid(BottleController& target, float units);
    void StepTransfer(float dt);
    void EndTransfer();
    void SnapToWholeUnits(BottleController& target);
    void StartPourSequence();
    void BackAtRest(BottleController* target);
    // `build`: the board's build the pour began on (BottlesManager::Build).
    static void AfterRest(BottleController* target, uint32_t build);
    static void FinishPour(uint32_t build);
    // Ends a pour cut short (Init, a rebuild): `completeLiquid` moves what is still in flight.
    void AbandonPour(bool completeLiquid);
    void ShowSpout(engine::Vec3 position, float height, int colorIndex);
    void HideSpout();
    void ApplyBottleType(BottleType type);
    void UndoGiveBack(BottleController& receiver, int colorIndex, float amount, bool viaTap);
    void RefreshAfterLoad();
    void RemoveSurfaceAtOrBelow(float threshold);
    // Counts this bottle's pour in or out of the board's active count.
    static void CountActive(int change);

    BottleValue m_value;
    BottleState m_state = BottleState::Idle;
    // On a source the liquid not yet removed, on a target the liquid not yet arrived.
    float m_opAmount = 0;
    int m_pourInBottleCount = 0;
    bool m_isVibration = false;
    engine::Vec3 m_originPos;
    engine::Vec3 m_selectMoveOffset{0, 0.25f, 0};
    float m_moveDuration = 0.5f;  // seconds of the move each way, and of pouring per unit
    float m_tapDurition = 0.09f;  // seconds per frame of the tap animation
    bool m_hideColors = true;     // carried; nothing reads it
    BottleLook m_look;
    engine::Color m_waveColor;
    float m_realCapacity = 4;
    float m_bubbleTimer = 0;
    float m_bubbleMaskScaleY = 1;

    bool m_hideColorLevel = false;  // loaded from a HideColor level
    Pour m_pour;
    // This bottle's pour sequences that may still run: the current one and earlier ones in
    // their last steps.
    std::vector<engine::Sequence> m_pourSequences;
    engine::Sequence m_shake;
    engine::Sequence m_tapAnim;

    Node* m_topLeftPivot = nullptr;
    Node* m_topRightPivot = nullptr;
    Node* m_bottomLeftPivot = nullptr;
    Node* m_bottomRightPivot = nullptr;
    Node* m_tapPivot = nullptr;
    Node* m_curTopPivot = nullptr;
    Node* m_curBottomPivot = nullptr;
    Node* m_capOpenPos = nullptr;
    Node* m_capClosePos = nullptr;
    Node* m_cap = nullptr;
    Node* m_wave = nullptr;
    Node* m_lockMarker = nullptr;
    Node* m_tapMarker = nullptr;
};

}  // namespace decant
