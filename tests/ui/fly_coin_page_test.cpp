// The flying coins: how many pictures fly, the count-up one step a frame, and the completion
// action once per flight.
#include <gtest/gtest.h>

#include <vector>

#include "engine/time.h"
#include "engine/ui/text.h"
#include "support/level_loop_session.h"
#include "ui/pages/fly_coin.h"
#include "ui/pages/fly_coin_page.h"

namespace {

using decant::FlyCoin;
using decant::FlyCoinPage;

// Drives the flying-coin page one frame at a time and reads its result from the page itself. SetUp
// boots the game, takes the page singleton and steps once, so the tests in this fixture start from
// a settled page. FlyAndWatch launches a flight, waits for the first landing and then samples the
// counter frame by frame; Steps turns those samples into increments. The tests read the starting
// amount from the record, so they set the coin count before they fly.
class FlyCoinPageTest : public levelloop::LevelLoopTest {
protected:
    void SetUp() override {
        LevelLoopTest::SetUp();
        Boot();
        page = FlyCoinPage::Instance();
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(decant::UIController::IsOpened(decant::UIPageId::FlyCoin));
        Step();
    }

    // Landed coins stay children of the page but inactive, so a child counts only while its own
    // active flag is set.
    int CoinsInFlight() const {
        int flying = 0;
        for (const auto& child : page->children()) {
            if (dynamic_cast<FlyCoin*>(child.get()) && child->activeSelf())
                ++flying;
        }
        return flying;
    }
    // Flies `coins` from the lower middle of the screen, then steps until the first coin is
    // home; returns the counter's value on every frame after that until the flight is over.
    struct Flight {
        int pictures = 0;
        int completions = 0;
        // Entry 0 is the arrival frame, so an index here is a number of frames since the first
        // landing.
        std::vector<int> counterAfterArrival;  // one entry per frame, arrival frame first
        int framesToCompletion = -1;           // after the arrival frame
    };
    // The callback writes into the local `flight` by reference, so the watch below has to run past
    // the completion before this returns. The page should have no coins in the air at the call, as
    // they would be counted among this flight's pictures.
    Flight FlyAndWatch(int coins) {
        Flight flight;
        page->Fly({540, 400, 0}, coins, [&] { ++flight.completions; });
        flight.pictures = CoinsInFlight();
        // The count drops when the first coin lands. The 600-frame cap ends the wait if none does.
        for (int i = 0; i < 600 && CoinsInFlight() == flight.pictures; ++i)
            Step();
        for (int frame = 0; frame < 200; ++frame) {
            // Sampled before stepping, so the counter and the completion are both read for the
            // same frame index.
            flight.counterAfterArrival.push_back(page->TotalCoinCount);
            if (flight.completions > 0 && flight.framesToCompletion < 0)
                flight.framesToCompletion = frame;
            Step();
        }
        return flight;
    }
    // Frames without a change are dropped: 100, 102, 102, 103 gives 2, 1. A list of one entry or
    // none gives no steps.
    static std::vector<int> Steps(const std::vector<int>& counter) {
        std::vector<int> steps;
        for (size_t i = 1; i < counter.size(); ++i) {
            if (counter[i] != counter[i - 1])
                steps.push_back(counter[i] - counter[i - 1]);
        }
        return steps;
    }

    FlyCoinPage* page = nullptr;
};

class FlyCoinPageStartTest : public levelloop::LevelLoopTest {};

TEST_F(FlyCoinPageStartTest, TheBackdropAndCounterAreHiddenBeforeTheFirstFrameIsDrawn) {
    Boot();
    FlyCoinPage* page = FlyCoinPage::Instance();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->activeInHierarchy());
    // No Step has run since Boot, so this holds for the state before any frame of the test's own.
    EXPECT_FALSE(page->bg->activeInHierarchy());
    EXPECT_FALSE(page->totalCoinObj->activeInHierarchy());
}

TEST_F(FlyCoinPageTest, TheBurstRadiusComesFromUIDefineScaledToOurCoins) {
    EXPECT_FLOAT_EQ(decant::UIController::UIDefine().outRadius, 50) << "the shipped asset";
    EXPECT_FLOAT_EQ(FlyCoin::kBurstScale, 3);
    // Two radii show that the value is read at each flight: 50 * 3 gives 150 and 320 * 3 gives
    // 960.
    for (float radius : {50.0f, 320.0f}) {
        decant::UIDefine define = decant::UIController::UIDefine();
        define.outRadius = radius;
        decant::UIController::SetUIDefine(define);
        page->Fly({540, 400, 0}, 30);
        int flying = 0;
        for (const auto& child : page->children()) {
            auto* coin = dynamic_cast<FlyCoin*>(child.get());
            if (coin && coin->activeSelf()) {
                ++flying;
                EXPECT_FLOAT_EQ(coin->outRadius, radius * FlyCoin::kBurstScale);
            }
        }
        EXPECT_EQ(flying, 3);
        // Lets this flight land, so that the next round counts only its own three coins.
        StepSeconds(3);
    }
}

TEST_F(FlyCoinPageTest, FiftyFiveCoinsCountUpByTwoThenOne) {
    record().SetCoinCount(100);
    Flight flight = FlyAndWatch(55);
    EXPECT_EQ(flight.pictures, 5);
    const std::vector<int> steps = Steps(flight.counterAfterArrival);
    // 27 steps of 2 make 54 and the last coin needs a step of 1, so 28 steps in all.
    ASSERT_EQ(steps.size(), 28u);
    for (size_t i = 0; i < 27; ++i)
        EXPECT_EQ(steps[i], 2) << "frame " << i;
    EXPECT_EQ(steps[27], 1);
    EXPECT_EQ(page->TotalCoinCount, 155);
    EXPECT_EQ(flight.counterAfterArrival[1], 102) << "the first step a frame after the arrival";
    // The 28 steps fall in entries 1 to 28, which puts the completion at entry 29.
    EXPECT_EQ(flight.framesToCompletion, 29) << "one frame after the last step";
    EXPECT_EQ(flight.completions, 1);
    EXPECT_EQ(page->totalCoinCountText->text(), "155");
    EXPECT_FALSE(page->totalCoinObj->activeSelf()) << "the counter goes when it is done";
    EXPECT_EQ(CoinsInFlight(), 0) << "every picture went back to the pool";
}

TEST_F(FlyCoinPageTest, PictureCountAndStepFollowTheCoins) {
    struct Case {
        int coins, pictures, step, framesToCompletion;
    };
    // The last column is the number of steps plus one: 200 / 10 and 1000 / 50 both take 20 steps
    // and finish at 21, while 30 single steps finish at 31. The pictures stay between 3 and 15,
    // even for no coins or a thousand.
    for (const Case& c :
         {Case{0, 3, 0, 1}, Case{200, 15, 10, 21}, Case{1000, 15, 50, 21}, Case{30, 3, 1, 31}}) {
        SCOPED_TRACE(std::to_string(c.coins) + " coins");
        record().SetCoinCount(0);
        Flight flight = FlyAndWatch(c.coins);
        EXPECT_EQ(flight.pictures, c.pictures);
        const std::vector<int> steps = Steps(flight.counterAfterArrival);
        // With 0 coins there are no steps and this loop checks nothing; the completion at frame 1
        // covers that case.
        for (int step : steps)
            EXPECT_EQ(step, c.step);
        EXPECT_EQ(page->TotalCoinCount, c.coins);
        EXPECT_EQ(flight.framesToCompletion, c.framesToCompletion);
        EXPECT_EQ(flight.completions, 1);
    }
}

TEST_F(FlyCoinPageTest, TheCounterStartsFromTheCoinsBeforeTheCredit) {
    decant::RecordData& coins = record();
    coins.SetCoinCount(40);
    // Fly has to read the record before the credit. Counting 20 up from 40 ends at 60; read after
    // the credit, it would end at 80.
    page->Fly({540, 400, 0}, 20);
    coins.SetCoinCount(60);  // the caller credits after calling
    EXPECT_TRUE(page->totalCoinObj->activeSelf());
    EXPECT_EQ(page->totalCoinCountText->text(), "40");
    StepSeconds(2.5);
    EXPECT_EQ(page->totalCoinCountText->text(), "60");
}

TEST_F(FlyCoinPageTest, ANewFlightReplacesTheCompletionOfTheOneInTheAir) {
    int first = 0, second = 0;
    page->Fly({540, 400, 0}, 50, [&] { ++first; });
    // The coins need two seconds to land, so at 1.2 s the first flight is still in the air.
    StepSeconds(1.2);
    page->Fly({200, 1500, 0}, 80, [&] { ++second; });
    StepSeconds(4);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    // The counter ends at the second flight's 80, not at 130, so the replaced flight's 50 is not
    // added.
    EXPECT_EQ(page->TotalCoinCount, 80);
    EXPECT_EQ(CoinsInFlight(), 0);
}

TEST_F(FlyCoinPageTest, CoinsBurstThenLandOnTheCounterInRealTime) {
    engine::Time::SetTimeScale(0);  // the game paused: the coins still fly
    page->Fly({540, 400, 0}, 30);
    std::vector<FlyCoin*> coins;
    for (const auto& child : page->children()) {
        auto* coin = dynamic_cast<FlyCoin*>(child.get());
        if (coin && coin->activeSelf())
            coins.push_back(coin);
    }
    ASSERT_EQ(coins.size(), 3u);
    // Coin positions are local to the page, so the launch point is converted before the two are
    // compared.
    const engine::Vec2 start = page->InverseTransformPoint({540, 400});
    for (FlyCoin* coin : coins)
        EXPECT_FLOAT_EQ(coin->localScale().x, 0.5f);
    StepSeconds(1);
    for (FlyCoin* coin : coins) {
        const engine::Vec2 offset = coin->localPosition().xy() - start;
        const float radius = coin->outRadius;
        // Squared lengths are compared, with 1 added for rounding.
        EXPECT_LE(offset.x * offset.x + offset.y * offset.y, radius * radius + 1) << "the burst";
        EXPECT_NEAR(coin->localScale().x, 1, 1e-3);
    }
    // Now at 1.95 s, just short of the landing; the next 0.1 s takes the clock to 2.05 s.
    StepSeconds(0.95);
    for (FlyCoin* coin : coins) {
        const engine::Vec2 left = coin->localPosition().xy() - page->targetLocalPos;
        EXPECT_LT(left.x * left.x + left.y * left.y, 120.0f * 120.0f) << "almost at the counter";
        EXPECT_TRUE(coin->activeSelf());
    }
    StepSeconds(0.1);
    EXPECT_EQ(CoinsInFlight(), 0) << "landed two seconds after the start";
    const engine::Vec2 icon = page->InverseTransformPoint(page->totalCoinIcon->position().xy());
    EXPECT_NEAR(page->targetLocalPos.x, icon.x, 1e-3);
    EXPECT_NEAR(page->targetLocalPos.y, icon.y, 1e-3);
    // The time scale is global, so it has to go back to 1 for the tests that follow.
    engine::Time::SetTimeScale(1);
}

}  // namespace
