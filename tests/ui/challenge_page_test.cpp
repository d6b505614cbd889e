// The sign-in calendar through the real input path: the cells' states, starting the waiting
// challenge, the coin flight after a won one and the main page's red dot.
#include <gtest/gtest.h>

#include "support/error_log_guard.h"

#include <algorithm>

#include "board/game_content.h"
#include "challenge_fixture.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "puzzle/level_data.h"
#include "ui/challenge/challenge_page.h"
#include "ui/challenge/challenge_page_content_field.h"
#include "ui/challenge/ui_effect.h"

namespace {

using decant::GameController;
using decant::UIPageId;
using namespace challengetest;

// Checks how the calendar turns two counters of the record into seven cells: GETRewardTimes, the
// challenges won so far, and loginDayNum, the days reached. The tests set the counters and any
// altered reward data first, then open the calendar from the main page, read its cells through
// CellLook and TextOf, and press its buttons as a player would. The order matters because an open
// calendar shows the counters as they were when it opened. The coin flight is followed by stepping
// time, since the page then closes by itself.
class ChallengePageTest : public ChallengeTest {
protected:
    // "claimed", "available" or "default", read from the cell's widgets.
    std::string CellLook(int day) {
        // A look counts only when all four signs agree, so a cell left half updated, say ticked
        // but still pressable, comes out as "mixed" and matches no expectation. A cell without its
        // field component gets a grey of -1, which fits none of the looks either.
        const bool tick = Shown(Cell(day, "check"));
        const bool highlight = Shown(Cell(day, "availableImage"));
        const bool pressable = Interactable(Cell(day, "btnGet"));
        auto* field = Find<decant::ChallengePageContentField>(Cell(day, ""));
        const float grey = field ? field->uiEffects.front()->effectFactor() : -1;
        if (tick && !highlight && !pressable && grey == 1)
            return "claimed";
        if (!tick && highlight && pressable && grey == 0)
            return "available";
        if (!tick && !highlight && !pressable && grey == 0)
            return "default";
        return "mixed";
    }
    std::vector<std::string> Looks() {
        std::vector<std::string> looks;
        for (int day = 0; day < 7; ++day)
            looks.push_back(CellLook(day));
        return looks;
    }
    std::string TextOf(const std::string& path) {
        // The placeholder keeps a missing widget apart from one that is there but blank: the
        // malformed data test expects an empty string and must not pass on a wrong path.
        auto* text = Find<engine::Text>(path);
        return text ? text->text() : "<none>";
    }
};

TEST_F(ChallengePageTest, AFreshRecordOffersTheFirstDayAndStartsChallengeZero) {
    OpenCalendarOn(4);
    ASSERT_TRUE(IsOpen(UIPageId::Challenge));
    EXPECT_TRUE(flow().isChallengePageOpen());
    const std::vector<std::string> fresh{"available", "default", "default", "default",
                                         "default",   "default", "default"};
    EXPECT_EQ(Looks(), fresh);
    EXPECT_TRUE(Interactable(std::string(kCalendar) + "clickBtn"));
    EXPECT_EQ(TextOf(Cell(0, "bg/thingleReward/rewardText")), "X1");
    EXPECT_EQ(TextOf(Cell(0, "bg/rewardCoinText")), "X100");
    // A record with two item rewards shows both amounts.
    EXPECT_TRUE(Shown(Cell(2, "bg/multipleRewards")));
    EXPECT_FALSE(Shown(Cell(2, "bg/thingleReward")));
    EXPECT_EQ(TextOf(Cell(2, "bg/multipleRewards/rewardText1")), "X1");
    EXPECT_EQ(TextOf(Cell(5, "bg/multipleRewards/rewardText2")), "X2");

    Press(std::string(kCalendar) + "clickBtn");
    EXPECT_FALSE(IsOpen(UIPageId::Challenge)) << "closed at once";
    EXPECT_TRUE(GameController::enterChallengeLevel());
    EXPECT_EQ(GameController::CurChallengeLevelIndex(), 0);
    // Addresses are compared, so the board must run the database's own entry; an equal copy would
    // fail.
    EXPECT_EQ(GameController::LevelData(), &GameController::LevelDatabase().ChallengeLevelData[0]);
    EXPECT_FALSE(Shown("Main/levelTitle"));
    EXPECT_TRUE(Shown("Main/btnExitChallenge"));
}

TEST_F(ChallengePageTest, ThreeUnplayedDaysWaitInARow) {
    // Two won out of five days leave 5 - 2 = 3 waiting: cells 0 and 1 are claimed, 2 to 4 are
    // available, and the start button takes the earliest of them, index 2.
    record().GETRewardTimes = 2;
    record().loginDayNum = 5;
    OpenCalendarOn(6);
    const std::vector<std::string> looks{"claimed",   "claimed", "available", "available",
                                         "available", "default", "default"};
    EXPECT_EQ(Looks(), looks);
    Press(std::string(kCalendar) + "clickBtn");
    EXPECT_EQ(GameController::CurChallengeLevelIndex(), 2);
    EXPECT_EQ(GameController::LevelData(), &GameController::LevelDatabase().ChallengeLevelData[2]);
}

TEST_F(ChallengePageTest, TheStartButtonFollowsTheRecordNotTheCells) {
    struct Case {
        int won, days;
        bool startable;
        const char* firstCell;
        int highlighted;
        const char* coinsOfDay1;
    };
    // Starting needs fewer wins than days: 6 of 7 and 14 of 15 can start, 7 of 7 cannot. The cells
    // count within a week instead, so 7 and 14 wins leave a remainder of 0 and no claimed cell,
    // while 6 still shows the first day claimed.
    const Case cases[] = {
        {6, 7, true, "claimed", 0, "X100"},      // a week's boundary: nothing highlighted
        {7, 7, false, "default", 0, "X150"},     // the second week, none claimed
        {14, 15, true, "available", 1, "X150"},  // the second week's rewards keep showing
    };
    PlayLevel(5);
    // Each round has to close the calendar again, because the next one starts from the main page's
    // button with new counters.
    for (const Case& c : cases) {
        record().GETRewardTimes = c.won;
        record().loginDayNum = c.days;
        Press("Main/btnChallenge");
        EXPECT_EQ(Interactable(std::string(kCalendar) + "clickBtn"), c.startable) << c.won;
        EXPECT_EQ(CellLook(0), c.firstCell) << c.won;
        const auto looks = Looks();
        EXPECT_EQ(std::count(looks.begin(), looks.end(), "available"), c.highlighted) << c.won;
        EXPECT_EQ(TextOf(Cell(0, "bg/rewardCoinText")), c.coinsOfDay1) << c.won;
        Press(std::string(kCalendar) + "closeBtn");
        EXPECT_FALSE(IsOpen(UIPageId::Challenge));
    }
}

TEST_F(ChallengePageTest, AWonChallengeFliesItsCoinsAndTheRedDotClears) {
    PlayLevel(4);
    EXPECT_TRUE(Shown("Main/btnChallenge/RedPoint"));
    Press("Main/btnChallenge");
    Press(std::string(kCalendar) + "clickBtn");
    // Read before the win, so coins credited too early, by the win or by the collect button, show
    // up in the comparison below.
    const int coins = record().CoinCount();
    Win();
    ASSERT_TRUE(IsOpen(UIPageId::ChallengeLevelSettle));
    EXPECT_EQ(record().GETRewardTimes, 1);
    Press(std::string(kSignInSettle) + "normalBtn");
    ASSERT_TRUE(IsOpen(UIPageId::Challenge)) << "the calendar flies the coins";
    EXPECT_TRUE(Shown("Challenge/aMask"));
    EXPECT_EQ(record().CoinCount(), coins) << "credited when they arrive";
    EXPECT_TRUE(IsOpen(UIPageId::Main));
    // The flag is not the page's visibility: it is set when the player opens the calendar from the
    // main page, and clear here although the calendar is on screen for the flight.
    EXPECT_FALSE(flow().isChallengePageOpen());
    EXPECT_EQ(GameController::CurLevelIndex(), 4) << "back on the level the challenge left";
    // The wait stops at the first change of the balance, so the check after it also shows that the
    // 100 coins arrive as one sum; a credit of 10 at a time would stop it at coins + 10.
    ASSERT_TRUE(StepUntil([&] { return record().CoinCount() != coins; }, 6));
    EXPECT_EQ(record().CoinCount(), coins + 100);
    EXPECT_EQ(TextOf("Challenge/coinPanel/coinText"), std::to_string(coins + 100));
    // Two half seconds bracket the 0.6 s delay: the page is still open after the first and gone
    // after the second.
    StepSeconds(0.5);
    EXPECT_TRUE(IsOpen(UIPageId::Challenge)) << "0.6 s after the coins land";
    StepSeconds(0.5);
    EXPECT_FALSE(IsOpen(UIPageId::Challenge));
    EXPECT_FALSE(Shown("Main/btnChallenge/RedPoint")) << "the day's reward is taken";
}

TEST_F(ChallengePageTest, MalformedRewardDataIsLoggedAndTheCalendarStillOpens) {
    testsupport::ExpectErrorLog("challengeRewardDatas has no record");
    testsupport::ExpectErrorLog("has no item reward");
    // The database is copied, damaged and put back before OpenCalendarOn loads a level, because a
    // level already on the board points into the database being replaced.
    decant::PuzzleDatabase database = GameController::LevelDatabase();
    // Records 0 to 3 remain, so cell 4 is the first without one. Record 1 keeps its coins and
    // loses only its items.
    database.challengeRewardDatas.resize(4);
    database.challengeRewardDatas[1].Rewards.clear();
    decant::GameContent::SetLevelDatabase(database);
    OpenCalendarOn(4);
    EXPECT_TRUE(IsOpen(UIPageId::Challenge));
    EXPECT_GE(LogCount("challengeRewardDatas has no record 4"), 1);
    EXPECT_GE(LogCount("reward record 1 has no item reward"), 1);
    EXPECT_FALSE(Shown(Cell(1, "bg/thingleReward")));
    EXPECT_EQ(TextOf(Cell(4, "bg/rewardCoinText")), "");
    // The damage stays in its own cells: day 0 has an intact record and must look as usual.
    EXPECT_EQ(CellLook(0), "available");
}

}  // namespace
