#pragma once

#include <span>

#include "puzzle/layer_list.h"
#include "puzzle/puzzle_types.h"

namespace decant {

// The pour rules, once, for the board, the solver and the content tools. Pure functions over
// plain bottle values: no nodes, no tweens, no flags.

inline constexpr float kBottleMaxAmount = 4.0f;
// IsFull tolerance: the destination amount is whole, but tests and tools feed computed values.
inline constexpr float kFullTolerance = 0.01f;
// A layer left with this much or less after a pour is removed (frame-sized transfer errors).
inline constexpr float kLayerRemoveThreshold = 0.5f;

// What the rules read of a bottle.
struct BottleValue {
    LayerList Layers;  // element 0 on the bottom, the last at the surface
    // What the bottle will hold once every pour that concerns it has ended; whole units.
    float DestTotalAmount = 0;
    BottleType bottleType = BottleType::Normal;
    bool capClosed = false;  // the cap of a completed bottle is shown on it

    bool IsEmpty() const { return Layers.empty(); }
    // Reads the destination amount, so a bottle still being filled already counts as full.
    bool IsFull() const;
    bool IsDone() const { return IsEmpty() || (IsFull() && Layers.size() == 1); }
    // (0, 0) when empty.
    WaterLayer TopLayer() const { return IsEmpty() ? WaterLayer() : Layers.back(); }
    WaterLayer BottomLayer() const { return IsEmpty() ? WaterLayer() : Layers.front(); }
    float LayerTotal() const;

    bool operator==(const BottleValue&) const = default;
};

// Round half to even: 2.5 -> 2, 3.5 -> 4, 0.6 -> 1.
float RoundHalfToEven(float value);

// Whole units that move when `layer` (the source's surface or, for a tap, bottom layer) pours into
// `target`: the rounded layer, limited to the room the target has left.
float PourAmount(const WaterLayer& layer, const BottleValue& target);

// Why a pour is refused, in the order the checks run. The board turns it into its guide flags.
enum class PourVerdict { Allowed, SameBottle, SourceEmpty, TargetFull, ColorWrong, AcrossWall };

// The board's bottle count and whether a wall splits it into positions below count / 2 and the
// rest.
struct BoardShape {
    int bottleCount = 0;
    bool hasDividingWall = false;
};

// Whether board positions a and b lie on the same side of the wall (always, without a wall).
bool OnSameSide(int a, int b, BoardShape shape);

// An ordinary pour from source (board position sourceIndex) into target. "Same bottle" is
// identity of the two references.
PourVerdict CheckMove(const BottleValue& source, int sourceIndex, const BottleValue& target,
                      int targetIndex, BoardShape shape);
// A pour through the source's tap: compares the target's surface with the source's BOTTOM layer
// and ignores the wall, which the pipe crosses.
PourVerdict CheckTap(const BottleValue& source, const BottleValue& target);

// Whether a bottle takes taps at all: lock bottles never, and a bottle already complete (full of
// one colour) is left alone.
inline bool CanTouch(const BottleValue& bottle) {
    return bottle.bottleType != BottleType::Lock && !(bottle.IsDone() && !bottle.IsEmpty());
}

inline bool CanMove(const BottleValue& source, int sourceIndex, const BottleValue& target,
                    int targetIndex, BoardShape shape) {
    return CheckMove(source, sourceIndex, target, targetIndex, shape) == PourVerdict::Allowed;
}
inline bool CanTap(const BottleValue& source, const BottleValue& target) {
    return CheckTap(source, target) == PourVerdict::Allowed;
}

// The bottle a tap bottle at `sourceIndex` drains into: straight below, count / 2 further on;
// -1 when there is none (a bottle of the lower half).
int TapTargetIndex(int sourceIndex, int bottleCount);

// The stuck test: false only when no bottle is empty and every surface colour that two or more
// bottles share is shared by full bottles only. It ignores walls, locks and taps.
bool ContainsDuplicate(std::span<const BottleValue* const> bottles);
bool ContainsDuplicate(std::span<const BottleValue> bottles);

// Every bottle done (true for no bottles).
bool IsBoardDone(std::span<const BottleValue> bottles);

// Instant whole moves for the solver and the tools: `amount` units of the source's surface
// (bottom, for a tap) layer go onto the target's surface, merging with a layer of the same colour.
void ApplyPour(BottleValue& source, BottleValue& target, float amount);
void ApplyTap(BottleValue& source, BottleValue& target, float amount);

}  // namespace decant
