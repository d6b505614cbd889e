/*
 * Each case yields two Outcome values, one from ByBoard and one from ByRules, holding the bottles
 * and the number of accepted moves. Describe turns the bottles into text rounded to hundredths,
 * and Hash reduces that text to the number compared. ByBoard has to let the animation come to rest
 * before it reads the bottles, since amounts change during a pour. The move counts are compared as
 * well, so a move that one side accepts and the other refuses shows up even where the bottles look
 * alike.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "puzzle/pour_rules.h"
#include "support/board_fixture.h"
#include "support/board_search.h"

// The animated board and the pure rules must agree: a table of levels and tap sequences is played
// once through the board's real tap path, with every pour animated frame by frame, and once
// through CheckMove/ApplyPour and CheckTap/ApplyTap; the final boards must hash alike.

namespace {

using decant::BottleType;
using decant::BottleValue;
using decant::PlayType;
using testsupport::MakeLevel;
using testsupport::TestBottle;

struct PlayerMove {
    int source;
    int target;  // -1: a tap on the source's tap, which drains into the bottle below
};

// A table row. Steps may include moves the rules refuse: both runs must then leave the bottles
// alone and go on with the next step.
struct Case {
    const char* name;
    decant::LevelData level;
    std::vector<PlayerMove> steps;
    // The next move starts while the last pour still runs; its bottles must be idle, since a
    // bottle away pouring takes no taps.
    bool overlap;
};

decant::LevelData WithWall(decant::LevelData level) {
    level.hasDividingWall = true;
    return level;
}

std::string Describe(const std::vector<BottleValue>& bottles) {
    std::string text;
    for (const auto& bottle : bottles) {
        for (const auto& layer : bottle.Layers) {
            // Rounding to hundredths absorbs the float residue of a pour added up over many
            // frames: 1.9999 and 2 both become "200". Layer order is kept, so equal contents in
            // another order still differ.
            text += std::to_string(std::lround(layer.Amount * 100)) + ":" +
                    std::to_string(layer.ColorIndex) + " ";
        }
        // The bar keeps bottle borders in the text. Without it, two layers in one bottle would
        // read the same as one layer in each of two.
        text += "| ";
    }
    return text;
}

uint64_t Hash(const std::string& text) {
    uint64_t hash = 1469598103934665603ull;  // FNV-1a
    for (unsigned char c : text)
        hash = (hash ^ c) * 1099511628211ull;
    return hash;
}

struct Outcome {
    std::vector<BottleValue> bottles;
    size_t moves = 0;  // the pours the rules allowed, or the moves the board recorded
};

Outcome ByRules(const decant::LevelData& level, const std::vector<PlayerMove>& steps) {
    Outcome outcome{decant::testing_search::StartOf(level)};
    std::vector<BottleValue>& bottles = outcome.bottles;
    const decant::BoardShape shape{int(bottles.size()), level.hasDividingWall};
    for (const PlayerMove& move : steps) {
        BottleValue& source = bottles[size_t(move.source)];
        // A tap step names no target; the bottle below follows from the source index and the
        // bottle count. The result is used as an index unchecked, so a case may only tap a bottle
        // that has one below it.
        if (move.target < 0) {
            BottleValue& below =
                bottles[size_t(decant::TapTargetIndex(move.source, int(bottles.size())))];
            if (decant::CanTap(source, below)) {
                // The amount is worked out before ApplyTap changes either bottle. A tap takes the
                // bottom layer, where an ordinary pour takes the top one.
                decant::ApplyTap(source, below, decant::PourAmount(source.BottomLayer(), below));
                ++outcome.moves;
            }
            continue;
        }
        BottleValue& target = bottles[size_t(move.target)];
        if (decant::CanMove(source, move.source, target, move.target, shape)) {
            decant::ApplyPour(source, target, decant::PourAmount(source.TopLayer(), target));
            ++outcome.moves;
        }
    }
    return outcome;
}

const std::vector<Case>& Cases() {
    // Layers are {amount, colour} from the surface down. In the second case, once 0 and 1 have
    // poured into 3, bottle 1 offers two units of colour 0 to bottle 0, which already holds three
    // of its four, so just one fits.
    static const std::vector<Case> cases = {
        {"plain pours and a refused one",
         MakeLevel({{{{1, 0}, {2, 1}, {1, 0}}}, {{{2, 1}, {2, 0}}}, {{{2, 0}, {2, 1}}}}, 2),
         {{0, 3}, {1, 3}, {2, 4}, {1, 4}, {0, 1}, {2, 0}},
         false},
        {"a surface larger than the room left",
         MakeLevel({{{{1, 1}, {3, 0}}}, {{{2, 1}, {2, 0}}}, {{{4, 1}}}}, 1),
         {{0, 3}, {1, 3}, {1, 0}, {0, 1}},
         false},
        {"hidden colours",
         MakeLevel({{{{2, 0}, {2, 1}}}, {{{2, 1}, {2, 0}}}}, 2, PlayType::HideColor),
         {{0, 2}, {1, 3}, {0, 3}, {1, 2}},
         false},
        {"tap bottles drain their bottom layer below the wall",
         WithWall(MakeLevel({{{{1, 0}, {1, 1}, {2, 0}}, BottleType::Tap}, {{{2, 1}, {2, 0}}}}, 2,
                            PlayType::Tap)),
         {{0, -1}, {1, 3}, {0, -1}, {0, -1}, {1, 0}},
         false},
        {"pours that overlap in time",
         MakeLevel({{{{2, 0}, {2, 1}}}, {{{2, 1}, {2, 0}}}, {{{1, 2}, {3, 1}}}}, 3),
         {{0, 3}, {2, 3}, {1, 4}},
         true},
    };
    return cases;
}

class PourDeterminismTest : public testsupport::BoardTest {
protected:
    Outcome ByBoard(const Case& c) {
        Play(c.level);
        for (const PlayerMove& move : c.steps) {
            if (move.target < 0) {
                Tap(move.source, true);
            } else {
                BoardTest::Move(move.source, move.target);
            }
            if (c.overlap) {
                // Six frames are about 0.1 s, less than the source's journey to its target, so the
                // next move starts with the last one still under way.
                StepFrames(6);
            } else {
                Settle();
            }
        }
        // After an overlapping case the last pours are still running here, and the layers would be
        // read half transferred.
        Settle();
        Outcome outcome{{}, decant::BottlesManager::MoveOpStack().size()};
        for (int i = 0; i < BottleCount(); ++i)
            outcome.bottles.push_back(B(i).Value());
        return outcome;
    }
};

TEST_F(PourDeterminismTest, TheAnimatedBoardEndsWhereThePureRulesDo) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        const Outcome animated = ByBoard(c);
        const Outcome pure = ByRules(c.level, c.steps);
        // Two runs that refuse every move would also agree, so at least one pour has to happen for
        // the comparison to mean something.
        ASSERT_GT(pure.moves, 0u);
        EXPECT_EQ(animated.moves, pure.moves);
        const std::string board = Describe(animated.bottles), rules = Describe(pure.bottles);
        EXPECT_EQ(Hash(board), Hash(rules)) << "board: " << board << "\nrules: " << rules;
    }
}

}  // namespace
