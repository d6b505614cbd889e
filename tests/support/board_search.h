/*
 * Solves a level by breadth-first search, so the path it returns uses the fewest moves. Solve
 * turns the level into bottle values with StartOf, then repeatedly takes the oldest board from a
 * queue, lists its moves with LegalMoves and applies each to a copy with Apply. Key turns a board
 * into text, under which the search remembers how it first reached that board. The functions keep
 * no state between calls.
 */
#pragma once

// A small breadth-first search over the pour rules, for the tests that play whole levels
// through the board's taps. It allows exactly the moves a player's taps can make.

#include <deque>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "puzzle/level_data.h"
#include "puzzle/pour_rules.h"

namespace decant::testing_search {

// One step between two bottle indexes. With viaTap set, the target is the one TapTargetIndex gives
// and the bottom layer flows, not the top one.
struct SearchMove {
    bool viaTap = false;
    int source = 0;
    int target = 0;
};

// Level data lists layers from the top down and BottleValue from the bottom up, hence the reversed
// loop. Bottles past FullBottleCount stay as constructed, without layers.
inline std::vector<BottleValue> StartOf(const LevelData& level) {
    std::vector<BottleValue> bottles(size_t(level.BottleCount()));
    for (int i = 0; i < level.FullBottleCount; ++i) {
        const BottleData& data = level.BottleData[size_t(i)];
        for (auto it = data.WaterLayers.rbegin(); it != data.WaterLayers.rend(); ++it) {
            bottles[size_t(i)].Layers.push_back(*it);
        }
        bottles[size_t(i)].DestTotalAmount = data.GetTotalAmount();
        bottles[size_t(i)].bottleType = data.bottleType;
    }
    return bottles;
}

// Two of colour 0 under one of colour 1 gives "2a1b|", and an empty bottle just "|". Amounts are
// cut to whole units, and bottle order counts.
inline std::string Key(const std::vector<BottleValue>& bottles) {
    std::string key;
    for (const auto& b : bottles) {
        for (const auto& layer : b.Layers) {
            key += char('0' + int(layer.Amount));
            key += char('a' + layer.ColorIndex);
        }
        key += '|';
    }
    return key;
}

inline std::vector<SearchMove> LegalMoves(const std::vector<BottleValue>& bottles,
                                          BoardShape shape) {
    std::vector<SearchMove> moves;
    int n = int(bottles.size());
    for (int s = 0; s < n; ++s) {
        const BottleValue& source = bottles[size_t(s)];
        if (!CanTouch(source))
            continue;
        for (int t = 0; t < n; ++t) {
            if (t == s || !CanTouch(bottles[size_t(t)]))
                continue;
            if (CanMove(source, s, bottles[size_t(t)], t, shape))
                moves.push_back({false, s, t});
        }
        int below = TapTargetIndex(s, n);
        // The index test comes before CanTap, because a negative index must not reach the vector.
        if (source.bottleType == BottleType::Tap && below >= 0 &&
            CanTap(source, bottles[size_t(below)])) {
            moves.push_back({true, s, below});
        }
    }
    return moves;
}

// Doesn't check the move, so pass only one that LegalMoves returned for this same board.
inline void Apply(std::vector<BottleValue>& bottles, const SearchMove& move) {
    BottleValue& s = bottles[size_t(move.source)];
    BottleValue& t = bottles[size_t(move.target)];
    if (move.viaTap) {
        ApplyTap(s, t, PourAmount(s.BottomLayer(), t));
    } else {
        ApplyPour(s, t, PourAmount(s.TopLayer(), t));
    }
}

// An already finished level gives an empty path. No value means either that no solution exists or
// that more than stateLimit boards were stored.
inline std::optional<std::vector<SearchMove>> Solve(const LevelData& level,
                                                    size_t stateLimit = 2'000'000) {
    auto start = StartOf(level);
    BoardShape shape{level.BottleCount(), level.hasDividingWall};
    struct Visit {
        std::string parent;
        SearchMove move;
    };
    std::unordered_map<std::string, Visit> seen;
    std::deque<std::vector<BottleValue>> queue{start};
    seen[Key(start)] = {"", {}};
    while (!queue.empty()) {
        auto state = std::move(queue.front());
        queue.pop_front();
        if (IsBoardDone(state)) {
            std::vector<SearchMove> path;
            // Walks back to the start, whose parent is the only empty one: every bottle adds a
            // '|', so a real key is not empty.
            for (std::string key = Key(state); !seen[key].parent.empty(); key = seen[key].parent) {
                path.insert(path.begin(), seen[key].move);
            }
            return path;
        }
        std::string key = Key(state);
        for (const auto& move : LegalMoves(state, shape)) {
            auto next = state;
            Apply(next, move);
            std::string nextKey = Key(next);
            if (seen.count(nextKey))
                continue;
            // Marked when queued, not when visited, so a board enters the queue once, by a
            // shortest route.
            seen[nextKey] = {key, move};
            if (seen.size() > stateLimit)
                return std::nullopt;
            queue.push_back(std::move(next));
        }
    }
    return std::nullopt;
}

}  // namespace decant::testing_search
