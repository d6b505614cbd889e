#include "levelgen/wall_scramble.h"

#include <algorithm>
#include <cmath>

#include "puzzle/pour_rules.h"
#include "puzzle/puzzle_generator.h"
#include "puzzle/solver_state.h"

namespace decant::levelgen {

namespace {

using Bottles = std::vector<BottleValue>;

constexpr int kTries = 60;
constexpr int kMixingPercent = 80;
constexpr int kDrainPercent = 85;
constexpr float kLockedUnitsWanted = 2;  // per lock, at the start of the level

struct Backward {
    int source;  // receives the liquid back
    int target;  // gives it back
    bool isTap;
    int amount;
};

float LockedUnits(const Bottles& bottles, const std::vector<int>& locks) {
    float units = 0;
    for (int p : locks)
        units += bottles[p].DestTotalAmount;
    return units;
}

int LayerCount(const Bottles& bottles) {
    int layers = 0;
    for (const auto& b : bottles)
        layers += b.Layers.size();
    return layers;
}

// `amount` units of colour off the surface (they are known to be there).
void TakeFromSurface(BottleValue& bottle, int amount) {
    bottle.Layers.back().Amount -= static_cast<float>(amount);
    if (bottle.Layers.back().Amount < 0.5f)
        bottle.Layers.pop_back();
    bottle.DestTotalAmount -= static_cast<float>(amount);
}

void AddToSurface(BottleValue& bottle, int color, int amount) {
    if (!bottle.IsEmpty() && bottle.Layers.back().ColorIndex == color) {
        bottle.Layers.back().Amount += static_cast<float>(amount);
    } else {
        bottle.Layers.push_back(WaterLayer(static_cast<float>(amount), color));
    }
    bottle.DestTotalAmount += static_cast<float>(amount);
}

void AddToBottom(BottleValue& bottle, int color, int amount) {
    if (!bottle.IsEmpty() && bottle.Layers.front().ColorIndex == color) {
        bottle.Layers.front().Amount += static_cast<float>(amount);
    } else {
        bottle.Layers.push_front(WaterLayer(static_cast<float>(amount), color));
    }
    bottle.DestTotalAmount += static_cast<float>(amount);
}

// The position before `step`, or nullopt when the board would not have played `step` forwards
// from it to reach `now`.
std::optional<Bottles> Before(const Bottles& now, const Backward& step, BoardShape shape) {
    Bottles before = now;
    BottleValue& giver = before[step.target];
    BottleValue& taker = before[step.source];
    const int color = giver.TopLayer().ColorIndex;
    TakeFromSurface(giver, step.amount);
    if (step.isTap) {
        AddToBottom(taker, color, step.amount);
    } else {
        AddToSurface(taker, color, step.amount);
    }
    const BottleValue& s = before[step.source];
    const BottleValue& t = before[step.target];
    if (!CanTouch(s))
        return std::nullopt;
    if (step.isTap) {
        if (!CanTap(s, t) || PourAmount(s.BottomLayer(), t) != static_cast<float>(step.amount)) {
            return std::nullopt;
        }
    } else {
        if (!CanTouch(t) || !CanMove(s, step.source, t, step.target, shape) ||
            PourAmount(s.TopLayer(), t) != static_cast<float>(step.amount)) {
            return std::nullopt;
        }
    }
    // Played forwards by the rules, the step must give back exactly the position it came from.
    Bottles replay = before;
    if (step.isTap) {
        ApplyTap(replay[step.source], replay[step.target], static_cast<float>(step.amount));
    } else {
        ApplyPour(replay[step.source], replay[step.target], static_cast<float>(step.amount));
    }
    for (size_t i = 0; i < now.size(); ++i) {
        if (!(replay[i].Layers == now[i].Layers))
            return std::nullopt;
    }
    return before;
}

std::vector<Bottles> Predecessors(const Bottles& now, const WallRecipe& recipe, BoardShape shape) {
    std::vector<Bottles> result;
    const int n = static_cast<int>(now.size());
    for (int t = 0; t < n; ++t) {
        if (now[t].IsEmpty())
            continue;
        const int top = static_cast<int>(now[t].TopLayer().Amount + 0.5f);
        for (int amount = 1; amount <= top; ++amount) {
            for (int s = 0; s < n; ++s) {
                if (s == t || now[s].DestTotalAmount + amount > kBottleMaxAmount)
                    continue;
                const bool tapSource =
                    std::find(recipe.taps.begin(), recipe.taps.end(), s) != recipe.taps.end();
                for (bool isTap : {false, true}) {
                    if (isTap && (!tapSource || TapTargetIndex(s, n) != t))
                        continue;
                    if (auto before = Before(now, {s, t, isTap, amount}, shape)) {
                        result.push_back(std::move(*before));
                    }
                }
            }
        }
    }
    return result;
}

// Lower bottles without a tap above them are interchangeable: moves the empty ones last. True
// when the position then fits a level: liquid in every bottle before the empty ones, and no
// bottle complete from the start.
bool Arrange(Bottles& bottles, const WallRecipe& recipe, const std::vector<bool>& belowTap) {
    const int n = static_cast<int>(bottles.size());
    const int withLiquid = n - recipe.emptyBottles;
    std::vector<int> free;
    for (int p = recipe.half; p < n; ++p) {
        if (!belowTap[p])
            free.push_back(p);
    }
    std::vector<BottleValue> held;
    for (int p : free)
        held.push_back(bottles[p]);
    std::stable_partition(held.begin(), held.end(),
                          [](const BottleValue& b) { return !b.IsEmpty(); });
    for (size_t i = 0; i < free.size(); ++i)
        bottles[free[i]] = held[i];
    for (int p = 0; p < n; ++p) {
        const bool empty = bottles[p].IsEmpty();
        if ((p < withLiquid) == empty || (bottles[p].IsDone() && !empty))
            return false;
    }
    return true;
}

}  // namespace

std::optional<LevelData> ScrambleWall(const WallRecipe& recipe, std::mt19937& rng) {
    const int n = 2 * recipe.half;
    const int withLiquid = n - recipe.emptyBottles;
    if (recipe.colors > withLiquid || withLiquid < recipe.half || recipe.colors * 4 < withLiquid) {
        return std::nullopt;
    }
    const BoardShape shape{n, true};
    std::vector<bool> isTap(static_cast<size_t>(n), false);
    std::vector<bool> belowTap(static_cast<size_t>(n), false);
    for (int t : recipe.taps) {
        if (t < 0 || TapTargetIndex(t, n) < 0)
            return std::nullopt;
        isTap[t] = true;
        belowTap[TapTargetIndex(t, n)] = true;
    }
    std::vector<int> locks;
    for (int t : recipe.lockedBelow) {
        if (t < 0 || t >= n || !isTap[t] || TapTargetIndex(t, n) >= withLiquid)
            return std::nullopt;
        locks.push_back(TapTargetIndex(t, n));
    }
    if (static_cast<int>(locks.size()) > recipe.colors)
        return std::nullopt;

    for (int attempt = 0; attempt < kTries; ++attempt) {
        // Sorted: one colour per bottle. At least one bottle above the wall starts empty, or
        // nothing up there could ever be scrambled.
        std::vector<int> upper, lower;
        for (int p = 0; p < recipe.half; ++p)
            upper.push_back(p);
        for (int p = recipe.half; p < withLiquid; ++p)
            lower.push_back(p);
        Utility::Shuffle(upper, rng);
        Utility::Shuffle(lower, rng);
        // Each lock ends full of one colour, so it gets one in the sorted board.
        std::stable_partition(lower.begin(), lower.end(), [&](int p) {
            return std::find(locks.begin(), locks.end(), p) != locks.end();
        });
        const int upperColors =
            std::clamp(recipe.colors - static_cast<int>(lower.size()), 0, recipe.half - 1);
        std::vector<int> places(upper.begin(), upper.begin() + upperColors);
        places.insert(places.end(), lower.begin(), lower.end());
        places.insert(places.end(), upper.begin() + upperColors, upper.end());
        Bottles bottles(static_cast<size_t>(n));
        for (int p = 0; p < n; ++p)
            bottles[p].bottleType = isTap[p] ? BottleType::Tap : BottleType::Normal;
        for (int p : locks)
            bottles[p].bottleType = BottleType::Lock;
        for (int c = 0; c < recipe.colors; ++c)
            AddToSurface(bottles[places[c]], c, 4);

        // Past the planned length, go on until the position also fits the level format. A
        // position that no move leads to sends the walk one step back.
        std::vector<Bottles> path{bottles};
        bool accepted = false;
        for (int step = 0; step < 3 * recipe.scrambleMoves && !accepted && !path.empty(); ++step) {
            auto options = Predecessors(path.back(), recipe, shape);
            if (options.empty()) {
                path.pop_back();
                continue;
            }
            const int layers = LayerCount(path.back());
            const float locked = LockedUnits(path.back(), locks);
            std::vector<size_t> mixing, draining;
            // A tap bottle's new bottom layer takes everything a later drain adds to it, which
            // the forward pour would not split again: a lock drains in one go or not at all, so
            // the drains kept are those that come nearest to the amount wanted.
            const float wanted = kLockedUnitsWanted * static_cast<float>(locks.size());
            float nearest = locked;
            for (size_t i = 0; i < options.size(); ++i) {
                if (LayerCount(options[i]) > layers)
                    mixing.push_back(i);
                const float units = LockedUnits(options[i], locks);
                if (units < locked && units >= locks.size() &&
                    std::fabs(units - wanted) <= std::fabs(nearest - wanted)) {
                    if (std::fabs(units - wanted) < std::fabs(nearest - wanted))
                        draining.clear();
                    nearest = units;
                    draining.push_back(i);
                }
            }
            size_t pick = 0;
            // A lock only drains through its one tap, a step a random walk seldom takes; without
            // the push most scrambles would leave it full.
            if (!draining.empty() && locked > kLockedUnitsWanted * locks.size() &&
                UniformBelow(rng, 100) < kDrainPercent) {
                pick = draining[UniformBelow(rng, static_cast<int>(draining.size()))];
            } else if (!mixing.empty() && UniformBelow(rng, 100) < kMixingPercent) {
                pick = mixing[UniformBelow(rng, static_cast<int>(mixing.size()))];
            } else {
                pick = static_cast<size_t>(UniformBelow(rng, static_cast<int>(options.size())));
            }
            path.push_back(std::move(options[pick]));
            if (static_cast<int>(path.size()) > recipe.scrambleMoves) {
                bottles = path.back();
                accepted = Arrange(bottles, recipe, belowTap);
            }
        }
        if (!accepted)
            continue;

        LevelData level;
        level.FullBottleCount = withLiquid;
        level.EmptyBottleCount = recipe.emptyBottles;
        level.hasDividingWall = true;
        level.playType = PlayType::Tap;
        for (int p = 0; p < withLiquid; ++p) {
            BottleData data;
            const auto& layers = bottles[p].Layers;
            for (int i = layers.size() - 1; i >= 0; --i)
                data.WaterLayers.push_back(layers[i]);
            data.bottleType = bottles[p].bottleType;
            level.BottleData.push_back(std::move(data));
        }
        return level;
    }
    return std::nullopt;
}

}  // namespace decant::levelgen
