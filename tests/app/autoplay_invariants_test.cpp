// The bot's per-frame invariants: each one, given a state broken on purpose, is named; the states
// a sound game passes through (a pour half-way, a new level, a restart) are not.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>

#include "app/auto_player_invariants.h"
#include "board/game_content.h"
#include "engine/log.h"
#include "record/io_helper.h"
#include "support/engine_fixture.h"
#include "support/error_log_guard.h"
#include "support/placed.h"

namespace {

using decant::AutoPlayerInvariants;
using decant::WaterLayer;
using Board = AutoPlayerInvariants::Board;
using Purse = AutoPlayerInvariants::Purse;

// Two colours, 4 units each, in three bottles, the third empty.
Board LevelStart() {
    // Bottles 0 and 1 hold the same two layers in opposite order, so colours 0 and 1 each add up
    // to 2 + 2 = 4 units.
    Board board;
    board.bottles = {
        {WaterLayer(2, 0), WaterLayer(2, 1)}, {WaterLayer(2, 1), WaterLayer(2, 0)}, {}};
    // A board with this flag gives the checker the colour totals that later boards are measured
    // against, so a test shows it one before any broken board.
    board.showsLevelStart = true;
    board.allIdle = true;
    return board;
}

// Same bottles with the flag off: the checker now compares the units with the totals it already
// holds instead of taking new ones.
Board MidGame() {
    Board board = LevelStart();
    board.showsLevelStart = false;
    return board;
}

// Every value lies within its limit, so a case that changes one field can be named for that field
// alone.
Purse SoundPurse() {
    return {.coins = 120,
            .maxCoins = 99999,
            .undoTimes = 5,
            .maxUndoTimes = 99999,
            .bottleAmount = 1,
            .maxBottleAmount = 5,
            .cashPool = 1.5,
            .maxCashPool = 1e7};
}

class AutoplayInvariantsTest : public testsupport::EngineTest {
protected:
    // The record's limits come from the content, empty here.
    void SetUp() override {
        EngineTest::SetUp();
        testsupport::Place<decant::GameContent>();
    }
    // Nothing exists at this path until a test saves there.
    std::filesystem::path recordFile() const { return dataDir.path() / "GameData.sav"; }
};

TEST_F(AutoplayInvariantsTest, BrokenBoardsAreNamed) {
    struct Case {
        const char* name;
        void (*breakIt)(Board&);
        const char* named;
    };
    // The changes reach the checker by different routes. Recolouring a layer leaves 8 units in all
    // but makes the colours 2 and 6, so only a count per colour finds it. The layer of -1 also
    // lowers colour 0 to 3, yet the message must name the layer.
    const Case cases[] = {
        {"a unit lost", [](Board& b) { b.bottles[0][1].Amount = 1; }, "units changed"},
        {"a unit made", [](Board& b) { b.bottles[2] = {WaterLayer(1, 1)}; }, "units changed"},
        {"a colour turned into another", [](Board& b) { b.bottles[0][0].ColorIndex = 1; },
         "units changed"},
        {"a bottle above 4 units",
         [](Board& b) {
             // Bottle 0 now holds 2 + 3 = 5 units. Taking one from bottle 1 keeps colour 1 at 3 +
             // 1 = 4, so the totals still agree and only the capacity rule can object.
             b.bottles[0][1].Amount = 3;
             b.bottles[1][0].Amount = 1;
         },
         "bottle 0 holds 5 units"},
        {"a layer below zero", [](Board& b) { b.bottles[2] = {WaterLayer(-1, 0)}; },
         "bottle 2 holds a layer of -1 units"},
        {"a negative active count", [](Board& b) { b.activeBottleCount = -1; },
         "ActiveBottleCount is -1"},
        {"more active bottles than bottles", [](Board& b) { b.activeBottleCount = 4; },
         "ActiveBottleCount is 4 with 3 bottles"},
    };
    for (const Case& c : cases) {
        // A new checker for each case, so that no totals or timers carry over from the broken
        // board before it.
        AutoPlayerInvariants invariants(recordFile());
        ASSERT_EQ(invariants.CheckBoard(LevelStart(), 0), std::nullopt) << c.name;
        Board board = MidGame();
        c.breakIt(board);
        auto broken = invariants.CheckBoard(board, 1.0 / 60);
        // Stops here when nothing was named, because the next line reads the optional's value.
        ASSERT_TRUE(broken) << c.name;
        EXPECT_NE(broken->find(c.named), std::string::npos) << c.name << ": " << *broken;
    }
}

TEST_F(AutoplayInvariantsTest, APourHalfWayANewLevelAndARestartAreSound) {
    AutoPlayerInvariants invariants(recordFile());
    ASSERT_EQ(invariants.CheckBoard(LevelStart(), 0), std::nullopt);
    // Half a unit on its way from bottle 0 to the empty bottle, in float steps.
    Board pouring = MidGame();
    // One active bottle is sound here because the board is moving; on an idle board the same count
    // would start the grace period.
    pouring.allIdle = false;
    pouring.activeBottleCount = 1;
    for (int frame = 1; frame <= 30; ++frame) {
        // What leaves bottle 0 arrives in bottle 2: at frame 30 they hold 1.5 and 0.5 of colour 1.
        // Float rounding can leave the sum slightly off 2, so the totals have to be compared with
        // some tolerance.
        pouring.bottles[0][1].Amount = 2 - frame / 60.0f;
        pouring.bottles[2] = {WaterLayer(frame / 60.0f, 1)};
        EXPECT_EQ(invariants.CheckBoard(pouring, frame / 60.0), std::nullopt) << frame;
    }
    // A new level with other colours, once the board shows it as it begins.
    Board next = LevelStart();
    // Four units of colour 3 match nothing in the old totals; the board passes because its
    // level-start flag replaces them, and the check at 1.1 then uses the new ones.
    next.bottles = {{WaterLayer(4, 3)}, {}};
    EXPECT_EQ(invariants.CheckBoard(next, 1), std::nullopt);
    next.showsLevelStart = false;
    EXPECT_EQ(invariants.CheckBoard(next, 1.1), std::nullopt);
    // Between boards there are no bottles at all.
    EXPECT_EQ(invariants.CheckBoard(Board{}, 1.2), std::nullopt);
    EXPECT_EQ(invariants.CheckBoard(LevelStart(), 1.3), std::nullopt);
}

TEST_F(AutoplayInvariantsTest, PoursStillActiveOnAnIdleBoardAreNamedAfterTheGrace) {
    AutoPlayerInvariants invariants(recordFile());
    Board board = LevelStart();
    board.activeBottleCount = 1;  // the closing callbacks of a pour still to run
    const double grace = AutoPlayerInvariants::kActiveGraceSeconds;
    EXPECT_EQ(invariants.CheckBoard(board, 10), std::nullopt);
    // Exactly at the end of the grace is still sound; only the check 0.1 seconds later is named.
    EXPECT_EQ(invariants.CheckBoard(board, 10 + grace), std::nullopt);
    auto broken = invariants.CheckBoard(board, 10 + grace + 0.1);
    ASSERT_TRUE(broken);
    EXPECT_NE(broken->find("ActiveBottleCount stays 1"), std::string::npos) << *broken;
    // A board that moves again starts the grace afresh.
    AutoPlayerInvariants again(recordFile());
    EXPECT_EQ(again.CheckBoard(board, 0), std::nullopt);
    board.allIdle = false;
    // The moving board clears the timer begun at 0. Without that, the idle check at grace + 1
    // would count the whole time since 0 and be named.
    EXPECT_EQ(again.CheckBoard(board, grace), std::nullopt);
    board.allIdle = true;
    EXPECT_EQ(again.CheckBoard(board, grace + 1), std::nullopt);
}

TEST_F(AutoplayInvariantsTest, APurseOutsideItsLimitsIsNamed) {
    struct Case {
        void (*breakIt)(Purse&);
        const char* named;
    };
    // Integer cases sit one or two steps outside a limit, such as 100000 against 99999. NaN needs
    // its own case because it compares false with everything, so a plain test for below zero or
    // above the maximum would let it through.
    const Case cases[] = {
        {[](Purse& p) { p.coins = -1; }, "coins are -1"},
        {[](Purse& p) { p.coins = 100000; }, "coins are 100000"},
        {[](Purse& p) { p.undoTimes = -2; }, "the undo stock is -2"},
        {[](Purse& p) { p.undoTimes = 100000; }, "the undo stock is 100000"},
        {[](Purse& p) { p.bottleAmount = 6; }, "the extra-bottle stock is 6"},
        {[](Purse& p) { p.bottleAmount = -1; }, "the extra-bottle stock is -1"},
        {[](Purse& p) { p.cashPool = -0.5; }, "the cash pool is -0.5"},
        {[](Purse& p) { p.cashPool = std::numeric_limits<double>::quiet_NaN(); },
         "the cash pool is nan"},
    };
    AutoPlayerInvariants invariants(recordFile());
    EXPECT_EQ(invariants.CheckPurse(SoundPurse()), std::nullopt);
    // The limits belong to the allowed range: full coins, a full bottle stock and an undo stock of
    // zero must all pass.
    Purse atTheLimits = SoundPurse();
    atTheLimits.coins = 99999;
    atTheLimits.bottleAmount = 5;
    atTheLimits.undoTimes = 0;
    EXPECT_EQ(invariants.CheckPurse(atTheLimits), std::nullopt);
    for (const Case& c : cases) {
        Purse purse = SoundPurse();
        c.breakIt(purse);
        auto broken = invariants.CheckPurse(purse);
        ASSERT_TRUE(broken) << c.named;
        EXPECT_NE(broken->find(c.named), std::string::npos) << *broken;
    }
}

TEST_F(AutoplayInvariantsTest, ARecordFileThatNoLongerLoadsIsNamed) {
    AutoPlayerInvariants invariants(recordFile());
    EXPECT_EQ(invariants.CheckRecordFile(), std::nullopt) << "no file before the first save";
    decant::RecordData record;
    record.SetCoinCount(40);
    ASSERT_TRUE(decant::IOHelper::SaveDataToPath(recordFile().string(), record));
    EXPECT_EQ(invariants.CheckRecordFile(), std::nullopt);
    {
        // The inner block closes the stream, so the text is in the file before the checker reads
        // it.
        std::ofstream out(recordFile(), std::ios::trunc);
        out << "not a record at all";
    }
    // Announced before the check, since the failing load itself writes this error line.
    testsupport::ExpectErrorLog("IOHelper cannot load");
    auto broken = invariants.CheckRecordFile();
    ASSERT_TRUE(broken);
    EXPECT_NE(broken->find("does not load after a save"), std::string::npos) << *broken;
}

TEST_F(AutoplayInvariantsTest, TheFirstErrorLineSinceTheStartIsNamed) {
    for (const char* line : {"written before the checker", "the first", "the second"})
        testsupport::ExpectErrorLog(line);
    // Logged before the checker is built, so it must not be the line reported later.
    engine::Log::Error("written before the checker: not its business");
    AutoPlayerInvariants invariants(recordFile());
    engine::Log::Warning("a warning is no error");
    EXPECT_EQ(invariants.CheckFrame(LevelStart(), SoundPurse(), 0), std::nullopt);
    engine::Log::Error("the first");
    engine::Log::Error("the second");
    // Board and purse are both sound, which leaves the log as the only thing to name. The full
    // comparison below also shows that the second error is not added to the message.
    auto broken = invariants.CheckFrame(MidGame(), SoundPurse(), 0.1);
    ASSERT_TRUE(broken);
    EXPECT_EQ(*broken, "an error line in the log: the first");
}

}  // namespace
