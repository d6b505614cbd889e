// Whole flows on the real game scene: a new player starts, solves the first level with taps and
// moves on; the same through a play script; the state dump and the saved record.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "board/bottles_manager.h"
#include "flow/game_controller.h"
#include "game_harness.h"
#include "platform/ads/ads_manager.h"
#include "puzzle/solver.h"

namespace {

using decant::GameController;
using decant::UIPageId;

// The path is spelled out again in the script of the second test, so a renamed button has to be
// changed in both places.
constexpr const char* kNextLevel = "Settle/content/nextLevelBtn";

// Adds nothing to ScenarioTest but a suite name. Each test calls Boot() before game(), which
// dereferences a pointer that is null until then.
class FirstLevelTest : public scenario::ScenarioTest {};

TEST_F(FirstLevelTest, ANewPlayerSolvesLevelZeroWithTapsAndMovesOn) {
    Boot();
    EXPECT_TRUE(game().IsOpen(UIPageId::Start));
    EXPECT_TRUE(game().IsOpen(UIPageId::FlyCoin));
    ASSERT_TRUE(game().RecordFile()) << "the first run writes the record";

    ASSERT_TRUE(game().Click("Start/startBtn"));
    EXPECT_FALSE(game().IsOpen(UIPageId::Start));
    EXPECT_TRUE(game().IsOpen(UIPageId::Main));
    EXPECT_TRUE(game().RecordFile()->PrivacyAgree) << "consent is saved at once";
    // Sixty frames, so that the board is built before its bottles are counted against the level
    // data.
    game().StepSeconds(1);
    ASSERT_EQ(int(game().State()["board"].size()), GameController::LevelData()->BottleCount());

    ASSERT_TRUE(game().PlaySolution());
    // PlaySolution returns once the last pour has settled, and the settle page may open some
    // frames later, so it is polled for up to 5 s, about 300 frames.
    EXPECT_TRUE(game().StepUntil([&] { return game().IsOpen(UIPageId::Settle); }, 5));
    EXPECT_TRUE(log.Contains("abcdeFalse")) << "the solved board finished the level";
    EXPECT_FALSE(game().IsOpen(UIPageId::Main));
    EXPECT_TRUE(game().IsOpen(UIPageId::Settle));
    EXPECT_EQ(game().Record().CurLevelIndex(), 0)
        << "the record moves on only from the settle page";

    // The predicate does the clicking itself. It is tried before each frame until the button takes
    // the press, and StepUntil returns on the first success, so a single click lands.
    ASSERT_TRUE(game().StepUntil([&] { return game().Click(kNextLevel).ok; }, 5))
        << "the settle page's next button comes on";
    EXPECT_TRUE(game().StepUntil([&] { return game().IsOpen(UIPageId::Main); }, 5))
        << "the coins fly, then the next level starts";
    EXPECT_FALSE(game().IsOpen(UIPageId::Settle));
    // The controller's index is checked first and the file's after it, which shows that the step
    // to level 1 was saved without a quit.
    EXPECT_EQ(GameController::CurLevelIndex(), 1);
    auto saved = game().RecordFile();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->CurLevelIndex(), 1);
    EXPECT_EQ(saved->MaxCurLevelIndex, 1);
    // The log's number is one higher than the zero-based index: index 1 appears as levelId:2.
    EXPECT_TRUE(log.Contains("OnLevelStart levelId:2"));
}

TEST_F(FirstLevelTest, APlayScriptPlaysTheSameLevelThroughTheInputPath) {
    Boot();
    // The level comes from the database because none has been started yet; the whole script has to
    // be written before the start button is clicked.
    const auto* level = GameController::LevelDatabase().GetLevel(0);
    auto solution = decant::Solver(*level).Solve();
    ASSERT_TRUE(solution.solved());
    std::string script = "# a new player's first level\nclick Start/startBtn\nwait 1\n";
    // A move from bottle 0 to bottle 2 becomes "tap 0", "tap 2", "wait 2.5". The fixed wait stands
    // in for PlaySolution's check that the board is idle. isTap is not looked at, so this presumes
    // a solution made of pours alone.
    for (const auto& move : solution.moves) {
        script += "tap " + std::to_string(move.source) + "\ntap " + std::to_string(move.target) +
                  "\nwait 2.5\n";
    }
    // One more second after the last pour gives the settle page time to open before the dump is
    // read.
    script += "wait 1\n";
    auto failure = game().RunScript(script);
    ASSERT_FALSE(failure) << failure->ToString();

    auto state = game().State();
    EXPECT_EQ(state["scene"], "Game");
    // JSON arrays compare in order, so this also pins Settle before FlyCoin, and that Main has
    // gone.
    EXPECT_EQ(state["openPages"], nlohmann::ordered_json::array({"Settle", "FlyCoin"}));
    EXPECT_EQ(state["level"]["index"], 0);
    EXPECT_EQ(state["level"]["kind"], "ordinary");
    EXPECT_EQ(state["moves"], solution.moves.size());
    for (const auto& bottle : state["board"]) {
        EXPECT_EQ(bottle["state"], "Idle");
        EXPECT_LE(bottle["layers"].size(), 1u) << "solved: empty or one colour";
    }
    EXPECT_EQ(state["record"]["PrivacyAgree"], true);

    // The second script goes on with the same running game, but its line numbers start again at 1.
    // The first wait lets the button come on, the last one lets the coins fly and the next level
    // start.
    failure = game().RunScript("wait 2\nclick Settle/content/nextLevelBtn\nwait 4\n");
    ASSERT_FALSE(failure) << failure->ToString();
    EXPECT_EQ(game().State()["record"]["CurLevelIndex"], 1);
}

TEST_F(FirstLevelTest, TheStateDumpListsWhatAScriptCanClick) {
    auto clickable = [this] {
        std::map<std::string, bool> paths;
        // Kept in a named object: before C++23, looping straight over game().State()["clickable"]
        // would leave the range pointing into a destroyed temporary.
        const nlohmann::ordered_json state = game().State();
        for (const auto& entry : state["clickable"])
            paths[entry["path"].get<std::string>()] = entry["interactable"].get<bool>();
        return paths;
    };
    Boot();
    auto start = clickable();
    EXPECT_EQ(start.count("Start/startBtn"), 1u);
    EXPECT_EQ(start.count("Main/btnUndo"), 0u) << "the main page is not open yet";
    ASSERT_TRUE(game().Click("Start/startBtn"));
    game().StepSeconds(1.5);
    auto level = clickable();
    EXPECT_EQ(level.count("Start/startBtn"), 0u);
    // The count is asserted before the lookup because std::map's operator[] inserts a missing path
    // as false, which would look the same as a listed but locked button.
    ASSERT_EQ(level.count("Main/btnUndo"), 1u);
    EXPECT_TRUE(level["Main/btnUndo"]);
    ASSERT_EQ(level.count("Main/btnChallenge"), 1u);
    EXPECT_FALSE(level["Main/btnChallenge"]) << "locked on the first level";
    EXPECT_TRUE(game().Click("Main/btnSetting"));
    game().StepSeconds(1);
    EXPECT_EQ(clickable().count("Main/btnUndo"), 0u) << "covered by the settings' scrim";
    EXPECT_EQ(clickable().count("Info/trans/closeBtn"), 1u);
}

TEST_F(FirstLevelTest, AScriptLineThatCannotRunNamesItsLine) {
    Boot();
    struct Case {
        const char* script;
        int line;
        const char* fragment;
    };
    // The rows share one booted game and run in order, so the row that clicks Start/startBtn
    // leaves a level open for the rows after it.
    const Case cases[] = {
        {"frames 1\njump 3\n", 2, "unknown action 'jump'"},
        {"wait soon", 1, "not a number of seconds"},
        // Once ran for ever.
        {"wait 1e308", 1, "more than the longest wait, 86400 seconds"},
        {"frames 1\nwait 86401\n", 2, "longest wait"},
        // A byte order mark is not an action: the first line reads as a comment.
        {"\xEF\xBB\xBF# saved by an editor\njump\n", 2, "unknown action 'jump'"},
        {"# start\n\nclick Start/nowhere\n", 3, "cannot click Start/nowhere"},
        {"click Start/startBtn\nwait 1\ntap 99\n", 3, "no bottle 99"},
        {"tap-marker 0\n", 1, "has no tap"},
        {"ad reward\n", 1, "no rewarded test advert"},
        {"ad close\n", 1, "no test advert"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        auto failure = game().RunScript(c.script);
        // Fatal, because the next lines dereference the optional.
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->line, c.line);
        EXPECT_THAT(failure->ToString(), testing::HasSubstr(c.fragment));
    }
}

TEST_F(FirstLevelTest, ScriptsAnswerTheTestAdverts) {
    Boot();
    int rewards = 0;
    // The callback holds a reference to the local counter, so the advert has to be answered before
    // this test returns.
    decant::AdsManager::ShowRewardVideo("skipLevel", [&] { ++rewards; });
    auto failure = game().RunScript("frames 2\nad reward\n");
    ASSERT_FALSE(failure) << failure->ToString();
    EXPECT_EQ(rewards, 1) << "the runner waited out the countdown and took the reward";

    decant::AdsManager::ShowRewardVideo("skipLevel", [&] { ++rewards; });
    failure = game().RunScript("ad close\nad close\n");
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->line, 2) << "the first close took the only advert";
    EXPECT_EQ(rewards, 1) << "closed early: no reward";
}

TEST_F(FirstLevelTest, TheSystemLanguageChoosesThePagesTexts) {
    // The harness installs the language before it builds the game context, so it has to be given
    // to Boot and cannot be changed through the harness later.
    Boot({.language = "zh-CN"});
    EXPECT_EQ(game().TextAt("Start/startBtn/label"), "开始游戏");
}

TEST_F(FirstLevelTest, LeavingTheAppSavesTheRecord) {
    Boot();
    // This changes the record in memory; the file gets the 321 coins through Quit.
    game().Record().SetCoinCount(321);
    game().Quit();
    EXPECT_TRUE(log.Contains("RManager quit"));
    ASSERT_TRUE(game().RecordFile());
    EXPECT_EQ(game().RecordFile()->CoinCount(), 321);
    EXPECT_NE(game().RecordFile()->offLineTime, 0) << "the offline stamp is taken";
}

}  // namespace
