/*
 * Plays seeded random games on the real board and compares the liquid with a tally taken right
 * after loading. The tally is checked after each action and each stepped frame, so a failure shows
 * close to its cause, with a dump of the board before and after. Once the play has settled, the
 * bottles' bookkeeping must agree with their layers. A separate fixed scene covers an extra bottle
 * added in the middle of a pour.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>

#include "support/board_fixture.h"

namespace decant {
namespace {

using testsupport::TestBottle;

// Random legal play on random levels: taps on bodies and taps, undos, restarts and extra
// bottles, with frames stepped in between, and now and then an impatient restart or extra bottle
// while bottles are still moving. Liquid is never made or lost, bottles never overflow, layers
// never go negative or stack on one of their own colour, and once every pour has ended no bottle
// counts as moving.
class BoardPropertyTest : public testsupport::BoardTest {
protected:
    // Draws everything from the one generator, so adding, removing or reordering a draw changes
    // the level and the play that follows for every seed.
    LevelData RandomLevel(std::mt19937& rng) {
        std::uniform_int_distribution<int> pick(0, 2);
        int kind = pick(rng);  // 0 plain, 1 lock, 2 dividing wall with taps
        int colours = kind == 2 ? 4 : std::uniform_int_distribution<int>(2, 5)(rng);
        std::vector<int> units;
        // Four units of each colour, one full bottle's worth.
        for (int c = 0; c < colours; ++c)
            units.insert(units.end(), 4, c);
        std::shuffle(units.begin(), units.end(), rng);
        std::vector<int> capacities(size_t(colours), 4);
        // Sums to 16, the four colours times four units. The loop below reads units without a
        // bounds check, so the capacities may not add up to more than were dealt.
        if (kind == 2)
            capacities = {3, 3, 3, 3, 2, 2};
        std::vector<TestBottle> full;
        size_t next = 0;
        for (int capacity : capacities) {
            TestBottle bottle;
            for (int u = 0; u < capacity; ++u) {
                int c = units[next++];
                // Joins equal neighbours into one layer, since CheckInvariants rejects a colour on
                // top of itself: units 2, 2, 0, 2 become layers of 2, 1 and 1.
                if (!bottle.layers.empty() && bottle.layers.back().second == c) {
                    bottle.layers.back().first += 1;
                } else {
                    bottle.layers.push_back({1.0f, c});
                }
            }
            full.push_back(bottle);
        }
        // Colour 9 lies outside the dealt colours 0 to 4, so the locked bottle's liquid is tallied
        // separately. Inserting at 1 is possible because at least two bottles exist.
        if (kind == 1)
            full.insert(full.begin() + 1, TestBottle{{{4, 9}}, BottleType::Lock});
        // Six filled and two empty bottles make eight, so both taps sit in the first half.
        if (kind == 2) {
            full[0].type = BottleType::Tap;
            full[2].type = BottleType::Tap;
        }
        // Without a wall there are one or two empty bottles; pick gives 0, 1 or 2, so one is twice
        // as likely as two.
        LevelData random = testsupport::MakeLevel(full, kind == 2 ? 2 : 1 + pick(rng) % 2);
        if (kind == 2) {
            random.hasDividingWall = true;
            random.playType = PlayType::Tap;
        }
        return random;
    }

    std::map<int, float> UnitsByColour() {
        std::map<int, float> units;
        for (auto* bottle : BottlesManager::bottleControllers()) {
            for (const auto& layer : bottle->Layers())
                units[layer.ColorIndex] += layer.Amount;
        }
        // Drops colours with only rounding residue left, which would otherwise upset the
        // comparison of map sizes.
        std::erase_if(units, [](const auto& entry) { return std::fabs(entry.second) < 1e-3f; });
        return units;
    }

    // Describes bottles and the undo stack as text, so a failure can show the state from before
    // the action even though the board has since changed.
    std::string Dump() {
        std::string text;
        for (int i = 0; i < BottleCount(); ++i) {
            text += "\n  " + std::to_string(i) + " state " + std::to_string(int(B(i).State())) +
                    " dest " + std::to_string(B(i).DestTotalAmount()) + ":";
            for (const auto& layer : B(i).Layers())
                text += " (" + layer.ToString() + ")";
        }
        for (const auto& move : BottlesManager::MoveOpStack()) {
            text += "\n  move " + std::to_string(BottlesManager::IndexOf(move.Source)) + " -> " +
                    std::to_string(BottlesManager::IndexOf(move.Target)) + " colour " +
                    std::to_string(move.ColorIndex) + " x" + std::to_string(move.Amount) +
                    (move.isTap ? " tap" : "");
        }
        return text;
    }

    // An ASSERT leaves only this function, so callers must test HasFatalFailure themselves. The
    // tally must also hold in the middle of a pour, when liquid is split between two bottles.
    void CheckInvariants(const std::map<int, float>& expected, const std::string& when) {
        auto units = UnitsByColour();
        // Comparing sizes catches a colour that was not there at the start, which the loop over
        // the expected colours would not visit.
        ASSERT_EQ(units.size(), expected.size()) << when << Dump();
        for (const auto& [colour, amount] : expected) {
            // Indexing a missing colour inserts 0, so a vanished colour fails here as an amount of
            // 0.
            ASSERT_NEAR(units[colour], amount, 1e-3f)
                << "colour " << colour << ", " << when << Dump();
        }
        for (int i = 0; i < BottleCount(); ++i) {
            const LayerList& layers = B(i).Layers();
            ASSERT_LE(B(i).Value().LayerTotal(), 4.001f) << "bottle " << i << ", " << when;
            for (int k = 0; k < layers.size(); ++k) {
                ASSERT_GE(layers[k].Amount, -1e-4f) << "bottle " << i << ", " << when;
                if (k > 0) {
                    ASSERT_NE(layers[k].ColorIndex, layers[k - 1].ColorIndex)
                        << "bottle " << i << " stacks a colour on itself, " << when;
                }
            }
        }
    }
};

TEST_F(BoardPropertyTest, RandomPlayKeepsTheLiquidWhole) {
    // Fixed seeds let a failing game be replayed from the number in the trace.
    for (uint32_t seed = 1; seed <= 24; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 rng(seed);
        LevelData random = RandomLevel(rng);
        Play(random);
        // Must follow Play, since it reads the loaded bottles; later restarts and extra bottles
        // are held to the same amounts.
        const auto expected = UnitsByColour();
        auto chance = [&](int percent) {
            return std::uniform_int_distribution<int>(0, 99)(rng) < percent;
        };
        for (int action = 0; action < 250; ++action) {
            // Read before the action, so it tells whether this action interrupts a movement.
            bool moving = BottleController::ActiveBottleCount() > 0;
            int roll = std::uniform_int_distribution<int>(0, 99)(rng);
            std::string what;
            std::string before = Dump();
            // Of 100 rolls, 55 tap a body, 10 aim at a tap, 10 undo, 3 restart, 3 add a bottle and
            // 19 let time pass.
            if (roll < 55) {
                int i = std::uniform_int_distribution<int>(0, BottleCount() - 1)(rng);
                Tap(i);
                what = "tap " + std::to_string(i);
            } else if (roll < 65) {
                int i = std::uniform_int_distribution<int>(0, BottleCount() - 1)(rng);
                if (B(i).bottleType() == BottleType::Tap)
                    Tap(i, true);
                what = "tap the tap of " + std::to_string(i);
            } else if (roll < 75) {
                // Pages offer undo only while nothing moves; the board refuses it otherwise.
                if (BottlesManager::CanUndo() && (!moving || chance(30)))
                    board->Undo();
                what = "undo";
            } else if (roll < 78) {
                if (!moving || chance(20))
                    board->ResetBottles();
                what = "restart";
            } else if (roll < 81) {
                // Walled levels are left out and 14 bottles is the ceiling for this play.
                if (!random.hasDividingWall && BottleCount() < 14 && (!moving || chance(20))) {
                    board->AddEmptyBottle();
                }
                what = "extra bottle";
            } else {
                int frames = std::uniform_int_distribution<int>(1, 40)(rng);
                for (int f = 0; f < frames; ++f) {
                    // Checks every frame, so a loss that a later frame would make good still
                    // fails.
                    Step();
                    CheckInvariants(expected, "frame after action " + std::to_string(action));
                    if (HasFatalFailure())
                        return;
                }
                what = "frames";
            }
            CheckInvariants(expected, what + " at action " + std::to_string(action) +
                                          ", before it:" + before + "\nafter it:");
            if (HasFatalFailure())
                return;
        }
        StepSeconds(0.7);  // a restart still sliding in
        Settle();
        EXPECT_EQ(BottleController::ActiveBottleCount(), 0);
        for (int i = 0; i < BottleCount(); ++i) {
            EXPECT_EQ(B(i).State(), BottleState::Idle) << "bottle " << i;
            // The destination total and the actual layers are separate records; with nothing
            // moving they must agree.
            EXPECT_NEAR(B(i).DestTotalAmount(), B(i).Value().LayerTotal(), 1e-3f) << i;
            EXPECT_EQ(B(i).pourInBottleCount(), 0) << i;
        }
        CheckInvariants(expected, "at the end");
    }
}

TEST_F(BoardPropertyTest, AnExtraBottleMidPourCompletesThePourAtOnce) {
    Play(testsupport::MakeLevel({{{{2, 0}}}, {{{2, 0}}}}, 0));
    Move(0, 1);
    // Stops while the liquid is flowing; the assertion below guards this timing, so a change in
    // animation length fails there rather than testing an idle board.
    StepSeconds(0.8);
    ASSERT_EQ(B(0).State(), BottleState::PourOut);
    // No frame is stepped before the checks, so the pour must be finished inside this call: 2 + 2
    // units fill bottle 1, and bottle 0 is back in its place.
    board->AddEmptyBottle();
    EXPECT_EQ(BottleController::ActiveBottleCount(), 0);
    EXPECT_TRUE(B(0).IsEmpty());
    EXPECT_NEAR(B(1).TopLayer().Amount, 4, 1e-4f);
    EXPECT_EQ(B(1).State(), BottleState::Idle);
    EXPECT_TRUE(B(1).CapClosed());
    EXPECT_EQ(B(0).position(), B(0).originPos());
    EXPECT_EQ(finishTimes.size(), 1u) << "the solved board still finishes";
    // Time enough for a leftover animation to report the finish a second time, which must not
    // happen.
    StepSeconds(3);
    EXPECT_EQ(finishTimes.size(), 1u);
}

}  // namespace
}  // namespace decant
