// Two whole games in one process, each with its own engine state, data folder and record: what
// one plays and saves never reaches the other, and ending one leaves the other playing.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "board/bottles_manager.h"
#include "engine/engine_state.h"
#include "engine/log.h"
#include "engine/paths.h"
#include "engine/random.h"
#include "engine/time.h"
#include "flow/game_controller.h"
#include "game_harness.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"
#include "ui/loc.h"

namespace scenario {
namespace {

using decant::GameController;
using decant::UIPageId;

// One game: its engine state, data folder, log and the harness over its context. Every use goes
// through In(), which makes this game's engine state and context the current ones meanwhile.
class SideGame {
public:
    explicit SideGame(std::string language) : m_engine(std::make_unique<engine::EngineState>()) {
        engine::EngineState::Scope here(*m_engine);
        engine::Log::SetEchoToStderr(false);
        engine::Paths::SetDataFolder(m_data.path());
        engine::Time::Reset();  // the stepped clock, at zero
        engine::Random::InitState(12345);
        m_log = std::make_unique<testsupport::LogCapture>();
        m_harness = std::make_unique<GameHarness>(GameHarness::Options{.language = language});
    }
    ~SideGame() { End(); }

    template <class F>
    auto In(F&& use) {
        engine::EngineState::Scope here(*m_engine);
        m_harness->context().MakeCurrent();
        return use(*m_harness);
    }
    // The game's own end: its context, then its engine state.
    void End() {
        if (!m_engine)
            return;
        {
            engine::EngineState::Scope here(*m_engine);
            if (m_harness)
                m_harness->context().MakeCurrent();
            m_harness.reset();
            m_log.reset();
        }
        m_engine.reset();
    }
    int ErrorLines() {
        return In([&](GameHarness&) { return m_log->Count(engine::LogType::Error); });
    }
    const std::filesystem::path& dataFolder() const { return m_data.path(); }

private:
    testsupport::TempDir m_data;
    std::unique_ptr<engine::EngineState> m_engine;
    std::unique_ptr<testsupport::LogCapture> m_log;
    std::unique_ptr<GameHarness> m_harness;
};

TEST(TwoGamesTest, PlayAndSaveSideBySideAndOneOutlivesTheOther) {
    // The test's own engine state is current again once both games are gone.
    engine::EngineState::Scope testState(engine::EngineState::Get());
    SideGame first("zh-CN");
    SideGame second("en-GB");
    second.In([](GameHarness& game) { game.Record().SetCurLevelIndex(4); });

    // Frames of the two games in turns, as two windows of one process would run them.
    ASSERT_TRUE(first.In([](GameHarness& game) { return game.Click("Start/startBtn").ok; }));
    ASSERT_TRUE(second.In([](GameHarness& game) { return game.Click("Start/startBtn").ok; }));
    for (int frame = 0; frame < 90; ++frame) {
        first.In([](GameHarness& game) { game.Step(); });
        second.In([](GameHarness& game) { game.Step(); });
    }
    first.In([](GameHarness& game) {
        EXPECT_TRUE(game.IsOpen(UIPageId::Main));
        EXPECT_EQ(GameController::LevelIndexOnBoard(), 0);
        EXPECT_EQ(decant::Loc::CurrentLanguage(), "zh-Hans") << "its phone's language";
    });
    second.In([](GameHarness& game) {
        EXPECT_TRUE(game.IsOpen(UIPageId::Main));
        EXPECT_EQ(GameController::LevelIndexOnBoard(), 4) << "its own record's level";
        EXPECT_EQ(decant::Loc::CurrentLanguage(), "en");
    });

    // The first wins its level and moves on; the second's board and record do not move.
    first.In([](GameHarness& game) {
        ASSERT_TRUE(game.PlaySolution());
        ASSERT_TRUE(game.StepUntil([&] { return game.IsOpen(UIPageId::Settle); }, 5));
        ASSERT_TRUE(
            game.StepUntil([&] { return game.Click("Settle/content/nextLevelBtn").ok; }, 5));
        ASSERT_TRUE(game.StepUntil([&] { return game.IsOpen(UIPageId::Main); }, 5));
        game.Record().SetCoinCount(111);
        game.Quit();
    });
    second.In([](GameHarness& game) {
        EXPECT_FALSE(game.IsOpen(UIPageId::Settle));
        EXPECT_TRUE(decant::BottlesManager::MoveOpStack().empty()) << "no move of the other's";
        EXPECT_EQ(GameController::LevelIndexOnBoard(), 4);
        game.Record().SetCoinCount(222);
        game.Quit();
    });
    auto firstFile = first.In([](GameHarness& game) { return game.RecordFile(); });
    auto secondFile = second.In([](GameHarness& game) { return game.RecordFile(); });
    ASSERT_TRUE(firstFile);
    ASSERT_TRUE(secondFile);
    EXPECT_EQ(firstFile->CurLevelIndex(), 1);
    EXPECT_EQ(firstFile->CoinCount(), 111);
    EXPECT_EQ(secondFile->CurLevelIndex(), 4);
    EXPECT_EQ(secondFile->CoinCount(), 222);
    EXPECT_NE(first.dataFolder(), second.dataFolder());

    EXPECT_EQ(first.ErrorLines(), 0);

    // The first game ends; the second plays its level to the end and saves.
    first.End();
    second.In([](GameHarness& game) {
        ASSERT_TRUE(game.PlaySolution());
        ASSERT_TRUE(game.StepUntil([&] { return game.IsOpen(UIPageId::Settle); }, 5))
            << "the flow still reaches its pages";
        // Past the first levels the settle page shows its interstitial first, which the player
        // closes: this game's advert state lives on after the other game's end.
        bool closedAdvert = false;
        ASSERT_TRUE(game.StepUntil(
            [&] {
                if (game.Click("Settle/content/nextLevelBtn").ok)
                    return true;
                closedAdvert |= game.Click("AdsDummyCanvas/InterstitialPanel/panel/btnClose").ok;
                return false;
            },
            5));
        EXPECT_TRUE(closedAdvert);
        ASSERT_TRUE(game.StepUntil([&] { return game.IsOpen(UIPageId::Main); }, 5));
        EXPECT_EQ(GameController::LevelIndexOnBoard(), 5);
        EXPECT_EQ(decant::Loc::CurrentLanguage(), "en") << "the other game's end leaves it";
        game.Quit();
        auto saved = game.RecordFile();
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->CurLevelIndex(), 5);
    });
    EXPECT_EQ(second.ErrorLines(), 0);
}

}  // namespace
}  // namespace scenario
