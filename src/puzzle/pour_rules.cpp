/*
 * Decides which pours are allowed, how much flows and what the bottles hold afterwards. The check
 * functions only return a verdict; ApplyPour and ApplyTap change the bottles and test neither
 * colour, room nor wall, so a check and PourAmount belong before them. A move takes liquid from
 * the source's surface, a tap from its bottom, and both add it to the target's surface.
 * DestTotalAmount is carried along with the layers and has to be updated with them.
 */
#include "puzzle/pour_rules.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace decant {

bool BottleValue::IsFull() const {
    return std::fabs(DestTotalAmount - kBottleMaxAmount) <= kFullTolerance;
}

float BottleValue::LayerTotal() const {
    float total = 0;
    for (const auto& layer : Layers)
        total += layer.Amount;
    return total;
}

float RoundHalfToEven(float value) {
    float lower = std::floor(value);
    float fraction = value - lower;
    if (fraction > 0.5f)
        return lower + 1;
    if (fraction < 0.5f)
        return lower;
    // Exactly half: 2.5 has the even floor 2 and stays there, while 3.5 has the odd floor 3 and
    // goes up to 4.
    return std::fmod(lower, 2.0f) == 0 ? lower : lower + 1;
}

float PourAmount(const WaterLayer& layer, const BottleValue& target) {
    // With a maximum of 4, a layer of 3 over a target holding 2 gives 2. A result of 0 or less
    // makes the apply functions return without a change.
    return std::min(RoundHalfToEven(layer.Amount), kBottleMaxAmount - target.DestTotalAmount);
}

bool OnSameSide(int a, int b, BoardShape shape) {
    if (!shape.hasDividingWall)
        return true;
    // With 10 bottles, indices 0 to 4 are one side and 5 to 9 the other; an odd count gives the
    // second side the extra bottle.
    int half = shape.bottleCount / 2;
    return (a < half) == (b < half);
}

namespace {

// Checks 1 to 3 of both pour kinds.
PourVerdict CheckCommon(const BottleValue& source, const BottleValue& target) {
    // Compares addresses, not contents, so callers must pass the bottles themselves; a copy would
    // count as another bottle.
    if (&source == &target)
        return PourVerdict::SameBottle;
    if (source.IsEmpty())
        return PourVerdict::SourceEmpty;
    if (target.IsFull())
        return PourVerdict::TargetFull;
    return PourVerdict::Allowed;
}

}  // namespace

PourVerdict CheckMove(const BottleValue& source, int sourceIndex, const BottleValue& target,
                      int targetIndex, BoardShape shape) {
    if (auto verdict = CheckCommon(source, target); verdict != PourVerdict::Allowed)
        return verdict;
    // The common checks have already ruled out an empty source, so its top layer can be read.
    // Colour comes before the wall, so a pour that breaks both rules reports ColorWrong.
    if (!target.IsEmpty() && target.TopLayer().ColorIndex != source.TopLayer().ColorIndex) {
        return PourVerdict::ColorWrong;
    }
    if (!OnSameSide(sourceIndex, targetIndex, shape))
        return PourVerdict::AcrossWall;
    return PourVerdict::Allowed;
}

PourVerdict CheckTap(const BottleValue& source, const BottleValue& target) {
    if (auto verdict = CheckCommon(source, target); verdict != PourVerdict::Allowed)
        return verdict;
    // Liquid leaves a tapped bottle from below, so its bottom colour has to match the target's
    // surface.
    if (!target.IsEmpty() && target.TopLayer().ColorIndex != source.BottomLayer().ColorIndex) {
        return PourVerdict::ColorWrong;
    }
    return PourVerdict::Allowed;
}

int TapTargetIndex(int sourceIndex, int bottleCount) {
    // With 10 bottles, index 2 maps to 7, while index 5 would map to 10 and yields -1.
    int below = sourceIndex + bottleCount / 2;
    if (sourceIndex < 0 || below >= bottleCount)
        return -1;
    return below;
}

// True when a bottle is empty or when two bottles share a top colour and at least one of them is
// not full. Two full bottles with the same top colour do not count, and an empty list gives false.
bool ContainsDuplicate(std::span<const BottleValue* const> bottles) {
    // Colour -> whether the first bottle seen with it was full. Palettes are small, so a flat
    // list beats a map and keeps the test free of allocation.
    struct Seen {
        int color;
        bool full;
    };
    Seen seen[16];
    int seenCount = 0;
    std::vector<Seen> overflow;
    for (const BottleValue* bottle : bottles) {
        if (bottle->IsEmpty())
            return true;
        int color = bottle->TopLayer().ColorIndex;
        const Seen* found = nullptr;
        for (int i = 0; i < seenCount; ++i) {
            if (seen[i].color == color)
                found = &seen[i];
        }
        for (const auto& entry : overflow) {
            if (entry.color == color)
                found = &entry;
        }
        // One entry per colour is enough: if the first bottle was not full, the second match
        // already returns true.
        if (found) {
            if (!bottle->IsFull() || !found->full)
                return true;
        } else if (seenCount < 16) {
            seen[seenCount++] = {color, bottle->IsFull()};
        } else {
            overflow.push_back({color, bottle->IsFull()});
        }
    }
    return false;
}

bool ContainsDuplicate(std::span<const BottleValue> bottles) {
    std::vector<const BottleValue*> pointers;
    pointers.reserve(bottles.size());
    for (const auto& bottle : bottles)
        pointers.push_back(&bottle);
    return ContainsDuplicate(std::span<const BottleValue* const>(pointers));
}

bool IsBoardDone(std::span<const BottleValue> bottles) {
    return std::all_of(bottles.begin(), bottles.end(), [](const auto& b) { return b.IsDone(); });
}

namespace {

void AddToSurface(BottleValue& target, WaterLayer layer) {
    if (!target.IsEmpty() && target.Layers.back().ColorIndex == layer.ColorIndex) {
        target.Layers.back().Amount += layer.Amount;
    } else {
        target.Layers.push_back(layer);
    }
    target.DestTotalAmount += layer.Amount;
}

}  // namespace

void ApplyPour(BottleValue& source, BottleValue& target, float amount) {
    if (source.IsEmpty() || amount <= 0)
        return;
    WaterLayer& top = source.Layers.back();
    // Copied before the layer may be popped, because the reference must not be read after that.
    int color = top.ColorIndex;
    top.Amount -= amount;
    // Rounding can make the amount larger than the layer, as when 0.9 pours 1, so the remainder
    // may be negative as well as tiny.
    if (top.Amount <= kLayerRemoveThreshold)
        source.Layers.pop_back();
    source.DestTotalAmount -= amount;
    AddToSurface(target, WaterLayer(amount, color));
}

void ApplyTap(BottleValue& source, BottleValue& target, float amount) {
    if (source.IsEmpty() || amount <= 0)
        return;
    WaterLayer& bottom = source.Layers.front();
    int color = bottom.ColorIndex;
    bottom.Amount -= amount;
    if (bottom.Amount <= kLayerRemoveThreshold)
        source.Layers.pop_front();
    source.DestTotalAmount -= amount;
    AddToSurface(target, WaterLayer(amount, color));
}

}  // namespace decant
