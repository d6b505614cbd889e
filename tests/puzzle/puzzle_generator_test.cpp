/*
 * Tests the random puzzle generator, the random helpers it builds on and the prototype game that
 * plays its output. The generator is checked by properties that must hold for every result, such
 * as four units of each colour, since the layouts depend on the seed. Generators are passed in by
 * reference and seeded with fixed numbers, so a failure repeats on the next run. Bottles of four
 * unit slots are turned into merged layers with colours, and that layered form is what the
 * prototype's database holds.
 */
#include "puzzle/puzzle_generator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "puzzle/puzzle_generator_prototype.h"
#include "support/error_log_guard.h"
#include "support/log_capture.h"

namespace decant {
namespace {

using Bottle = PuzzleGenerator::Bottle;

// Slot 0 is the bottom. The count is taken as given and not derived from the slots, so a caller
// must pass the number of slots it filled and put -1 in the rest.
Bottle MakeBottle(std::array<int, 4> layers, int count) {
    Bottle bottle;
    bottle.layers = layers;
    bottle.count = count;
    return bottle;
}

TEST(PuzzleGeneratorTest, CanAcceptAndCanSplit) {
    struct Case {
        Bottle bottle;
        bool accept;
        bool split;
    };
    // Splitting is expected exactly where the two topmost units are equal, so {0, 0, 1} cannot be
    // split although it holds a pair. Accepting is refused to a full bottle and to three units of
    // one colour, while a single pair does not stop it.
    const Case cases[] = {
        {MakeBottle({0, 0, 0, -1}, 3), false, true},  // two equal pairs
        {MakeBottle({0, 1, 0, -1}, 3), true, false},
        {MakeBottle({1, 0, 0, -1}, 3), true, true},   // one pair, on top
        {MakeBottle({0, 0, 1, -1}, 3), true, false},  // pair below the top
        {MakeBottle({2, 2, 2, 2}, 4), false, true},   // full
        {MakeBottle({1, -1, -1, -1}, 1), true, false},
        {MakeBottle({-1, -1, -1, -1}, 0), true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.bottle.layers[0] << c.bottle.layers[1]
                                          << c.bottle.layers[2] << " count " << c.bottle.count);
        EXPECT_EQ(PuzzleGenerator::CanAccept(c.bottle), c.accept);
        EXPECT_EQ(PuzzleGenerator::CanSplit(c.bottle), c.split);
    }
}

TEST(PuzzleGeneratorTest, GeneratedBottlesHoldEveryColourFourTimesAndEnd) {
    std::mt19937 rng(7);
    // One spare bottle lets a unit shuttle between two bottles; the scramble must still end.
    for (int full = PuzzleGenerator::kMinFullCount; full <= PuzzleGenerator::kMaxFullCount;
         ++full) {
        for (int empty = 0; empty <= 3; ++empty) {
            for (int round = 0; round < 50; ++round) {
                auto bottles = PuzzleGenerator::GenerateBottles(full, empty, rng);
                ASSERT_EQ(bottles.size(), static_cast<size_t>(full + empty));
                std::map<int, int> units;
                for (int i = 0; i < full + empty; ++i) {
                    const Bottle& b = bottles[i];
                    // The full bottles must come first and the empty ones last. An assertion is
                    // used because the slot loop below relies on the count to tell units from
                    // empty slots.
                    ASSERT_EQ(b.count, i < full ? 4 : 0) << "bottle " << i;
                    for (int slot = 0; slot < 4; ++slot) {
                        if (slot < b.count) {
                            ++units[b.layers[slot]];
                        } else {
                            EXPECT_EQ(b.layers[slot], PuzzleGenerator::kEmpty);
                        }
                    }
                }
                ASSERT_EQ(units.size(), static_cast<size_t>(full));
                // Together with the number of distinct colours above, the range check means that
                // each index from 0 to full - 1 occurs. Four units of each then account for every
                // filled slot.
                for (auto [colour, count] : units) {
                    EXPECT_GE(colour, 0);
                    EXPECT_LT(colour, full);
                    EXPECT_EQ(count, 4) << "colour " << colour;
                }
            }
        }
    }
}

TEST(PuzzleGeneratorTest, ScrambleActuallyMixesWithTwoSpareBottles) {
    std::mt19937 rng(3);
    int mixed = 0;
    for (int round = 0; round < 20; ++round) {
        auto bottles = PuzzleGenerator::GenerateBottles(4, 2, rng);
        for (int i = 0; i < 4; ++i) {
            // A sorted deal has bottle i filled with colour i alone. Twenty rounds of four bottles
            // give 80, and more than half of them must differ from that, so a scramble that stops
            // at once would be noticed.
            if (bottles[i].layers != std::array<int, 4>{i, i, i, i})
                ++mixed;
        }
    }
    EXPECT_GT(mixed, 40);
}

TEST(PuzzleGeneratorTest, SameSeedSameBottles) {
    std::mt19937 a(42), b(42);
    // Each call has its own generator, so the order in which the two arguments are evaluated does
    // not matter.
    EXPECT_EQ(PuzzleGenerator::GenerateBottles(6, 2, a), PuzzleGenerator::GenerateBottles(6, 2, b));
}

TEST(PuzzleGeneratorTest, LayersMergeRunsFromTheBottom) {
    std::vector<Bottle> bottles = {MakeBottle({2, 2, 0, 1}, 4), MakeBottle({1, 1, 1, 1}, 4),
                                   Bottle{}};
    // The 2 is the amount a full bottle holds, so each of the four slots is worth 0.5. In the
    // first bottle the two equal units at the bottom become one layer of 1.0, and the other two
    // stay apart at 0.5 each. An empty bottle gives an empty list but keeps its place.
    auto layers = PuzzleGenerator::ToLayers(bottles, 2);
    ASSERT_EQ(layers.size(), 3u);
    const engine::Color yellow = PuzzleGenerator::TableColor(2);
    const engine::Color blue = PuzzleGenerator::TableColor(0);
    const engine::Color red = PuzzleGenerator::TableColor(1);
    EXPECT_EQ(layers[0], (std::vector<PrototypeLayer>{{1.0f, yellow}, {0.5f, blue}, {0.5f, red}}));
    EXPECT_EQ(layers[1], (std::vector<PrototypeLayer>{{2.0f, red}}));
    EXPECT_TRUE(layers[2].empty());
    EXPECT_EQ(blue, engine::Color(0, 0, 1, 1));
    // An index past the colours used above yields white instead of reading outside the table.
    EXPECT_EQ(PuzzleGenerator::TableColor(6), engine::Color::White());
}

TEST(PuzzleGeneratorTest, RefusesCountsWithoutAnEndOrAColour) {
    testsupport::ExpectErrorLog("PuzzleGenerator needs");
    testsupport::LogCapture log;
    std::mt19937 rng(1);
    // One call each for too few colours, too many colours and a negative number of spare bottles.
    // Each must return nothing and log one error, which makes the three counted below.
    EXPECT_TRUE(PuzzleGenerator::Generate(1, 2, rng).empty());
    EXPECT_TRUE(PuzzleGenerator::Generate(8, 2, rng).empty());
    EXPECT_TRUE(PuzzleGenerator::Generate(3, -1, rng).empty());
    EXPECT_EQ(log.Count(engine::LogType::Error), 3);
    // Seven is still accepted, and no spare bottles at all is a valid request.
    EXPECT_EQ(PuzzleGenerator::Generate(7, 0, rng).size(), 7u);
}

TEST(PuzzleGeneratorTest, UniformBelowIsTheRawDrawReduced) {
    // The standard fixes mt19937's first output for its default seed at 3499211612, so these
    // values hold with every standard library.
    std::mt19937 rng;
    // The remainder is 2. Any extra draw, or a library distribution in place of the plain
    // remainder, could change the value and with it the puzzles a seed gives.
    EXPECT_EQ(UniformBelow(rng, 10), 3499211612u % 10);
    EXPECT_EQ(UniformBelow(rng, 1), 0);
    // A bound of 0 has no valid result, and a remainder by zero is undefined in C++, so this case
    // needs its own answer.
    EXPECT_EQ(UniformBelow(rng, 0), 0);
    for (int i = 0; i < 1000; ++i) {
        const int v = UniformBelow(rng, 7);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 7);
    }
}

TEST(PuzzleGeneratorTest, FindRandomChoosesUniformlyAmongMatches) {
    std::vector<int> values = {1, 2, 3, 4, 5, 6};
    std::mt19937 rng(11);
    auto even = [](int v) { return v % 2 == 0; };
    std::map<int, int> picks;
    // Three of the six values match, so each should be picked about 10000 times in 30000. The
    // standard deviation is about 82, which leaves the tolerance of 500 roughly six deviations
    // wide. The result can be dereferenced because a match exists.
    for (int i = 0; i < 30000; ++i)
        ++picks[*Ext::FindRandom(values, even, rng)];
    ASSERT_EQ(picks.size(), 3u);
    for (auto [value, count] : picks) {
        EXPECT_TRUE(even(value));
        EXPECT_NEAR(count, 10000, 500) << value;
    }
    // The result is a pointer so that having no match can be told from a match. An empty list
    // gives the same null.
    EXPECT_EQ(Ext::FindRandom(
                  values, [](int v) { return v > 6; }, rng),
              nullptr);
    std::vector<int> none;
    EXPECT_EQ(Ext::FindRandom(none, even, rng), nullptr);
}

TEST(PuzzleGeneratorTest, ShuffleKeepsElementsAndReachesEveryOrder) {
    std::mt19937 rng(5);
    std::map<std::vector<int>, int> orders;
    for (int i = 0; i < 6000; ++i) {
        // The list is rebuilt each round, so every shuffle starts from the same order and the
        // counts measure one shuffle alone. Three elements have 6 orders, which makes 1000 of each
        // expected.
        std::vector<int> list = {1, 2, 3};
        Utility::Shuffle(list, rng);
        ++orders[list];
    }
    ASSERT_EQ(orders.size(), 6u);
    for (const auto& [order, count] : orders) {
        auto sorted = order;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3}));
        EXPECT_NEAR(count, 1000, 150);
    }
}

TEST(PuzzleGeneratorPrototypeTest, StartSpreadsBottlesAcrossTheArea) {
    PuzzleDatabase1 database;
    const engine::Color red = PuzzleGenerator::TableColor(1);
    database.puzzles.push_back({{{{1.0f, red}}, {}, {}}});
    // The area is 6 wide and centred on 0. Three bottles leave two gaps of 3, so they stand at -3,
    // 0 and 3.
    PuzzleGame game({6, 4}, {1, 2});
    ASSERT_TRUE(game.Start(database));
    ASSERT_EQ(game.Bottles().size(), 3u);
    EXPECT_FLOAT_EQ(game.Bottles()[0].Position().x, -3);
    EXPECT_FLOAT_EQ(game.Bottles()[1].Position().x, 0);
    EXPECT_FLOAT_EQ(game.Bottles()[2].Position().x, 3);
    EXPECT_FLOAT_EQ(game.Bottles()[0].Capacity(), 2);
    EXPECT_EQ(game.Bottles()[0].ColorProperties().at("_Layer0Color"), red);
    EXPECT_FLOAT_EQ(game.Bottles()[0].FloatProperties().at("_Layer0Amount"), 1.0f);
    // The bottle has one layer, yet the second layer's amount is expected to be set to 0.
    EXPECT_FLOAT_EQ(game.Bottles()[0].FloatProperties().at("_Layer1Amount"), 0.0f);
    EXPECT_FLOAT_EQ(game.Bottles()[0].FloatProperties().at("_EdgeWidth"), 0.05f);

    // The same game is started again, so the old bottles must be replaced. A lone bottle has no
    // gap to divide the width by and is expected in the middle.
    PuzzleDatabase1 single;
    single.puzzles.push_back({{{{1.0f, red}}}});
    ASSERT_TRUE(game.Start(single));
    EXPECT_FLOAT_EQ(game.Bottles()[0].Position().x, 0);
    EXPECT_FALSE(game.Start(PuzzleDatabase1{}));
}

TEST(PuzzleGeneratorPrototypeTest, TouchPoursOnlyOntoEmptyOrMatchingRoom) {
    const engine::Color red = PuzzleGenerator::TableColor(1);
    const engine::Color blue = PuzzleGenerator::TableColor(0);
    PuzzleDatabase1 database;
    // The four bottles cover the cases in turn: a red source, a surface of another colour, a
    // matching but full bottle and an empty one.
    database.puzzles.push_back({{{{1.0f, red}}, {{1.0f, blue}}, {{2.0f, red}}, {}}});
    PuzzleGame game({6, 4}, {1, 2});  // capacity 2
    ASSERT_TRUE(game.Start(database));

    game.Touch(0);
    EXPECT_EQ(game.Selected(), 0);
    EXPECT_FALSE(game.Touch(1));  // blue surface
    // A refused target also clears the selection. That is why bottle 0 is touched again before
    // each new attempt; otherwise the next touch would select and not pour.
    EXPECT_FALSE(game.Selected());
    game.Touch(0);
    EXPECT_FALSE(game.Touch(2));  // red, but full
    game.Touch(0);
    EXPECT_TRUE(game.Touch(3));  // empty: receives an empty red layer, no liquid moves
    const auto& target = game.Bottles()[3];
    ASSERT_EQ(target.Layers().size(), 1u);
    EXPECT_EQ(target.Layers()[0], (PrototypeLayer{0, red}));
    EXPECT_TRUE(target.IsReceiving());
    EXPECT_TRUE(game.Bottles()[0].IsBusy());
    // Starting a pour marks both bottles but moves nothing yet, so the source still holds its full
    // 1.0 next to the target's layer of amount 0.
    EXPECT_FLOAT_EQ(game.Bottles()[0].TotalAmount(), 1.0f);
    // The target is still receiving from bottle 0 and takes a second source all the same.
    game.Touch(2);
    EXPECT_TRUE(game.Touch(3));  // red onto red with room
}

}  // namespace
}  // namespace decant
