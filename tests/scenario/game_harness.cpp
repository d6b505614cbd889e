/*
 * Steps a real GameContext in fixed frames and reads the results back for the tests. Clicks and
 * taps enter through the canvas, and game time advances through Step, on which the waits,
 * PlaySolution and RunScript are all built. Much of what is read or set up here sits in static
 * managers and global engine services, not in the harness, so the order of setup and teardown
 * matters. ScenarioTest owns the harness: Boot creates it after the engine fixture's SetUp, and
 * TearDown destroys it before the fixture's own.
 */
#include "game_harness.h"

#include "app/state_dump.h"
#include "board/bottles_manager.h"
#include "engine/audio.h"
#include "engine/frame.h"
#include "engine/paths.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "flow/game_controller.h"
#include "puzzle/solver.h"
#include "record/io_helper.h"
#include "record/record_manager.h"
#include "support/board_assets.h"
#include "support/flow_support.h"
#include "ui/loc.h"
#include "ui/ui_controller.h"

namespace scenario {

namespace {

constexpr double kFrame = 1.0 / 60.0;

}  // namespace

GameHarness::GameHarness(Options options) {
    // The services and the asset folder are global and are put in place before the context is
    // constructed.
    testsupport::InstallNullServices(options.language);
    engine::Paths::SetAssetFolder(testsupport::BoardAssetsFolder());
    auto platform = std::make_unique<decant::PlatformBridge>();
    // Set before the move below, after which the local pointer is null.
    platform->SetAdsReadiness(options.ads);
    m_context =
        std::make_unique<decant::GameContext>(decant::GameContextOptions{}, std::move(platform));
}

GameHarness::~GameHarness() {
    // Destroyed by hand so that it goes before the audio reset; left to the member's own
    // destruction it would go after this body.
    m_context.reset();
    engine::Audio::Reset();
}

void GameHarness::Step(int frames) {
    for (int i = 0; i < frames; ++i)
        engine::StepFixedFrame(kFrame);
}

void GameHarness::StepSeconds(double seconds) {
    // Adding 0.5 rounds to the nearest frame: 1.5 s gives 90.5, cut to 90. Without it a quotient
    // just under a whole number would lose a frame.
    Step(int(seconds / kFrame + 0.5));
}

bool GameHarness::StepUntil(const std::function<bool()>& done, double seconds) {
    for (int frame = 0; frame < int(seconds / kFrame); ++frame) {
        if (done())
            return true;
        Step();
    }
    // Looks once more after the last frame, so a condition that this frame fulfilled still counts.
    // With 0 seconds it is one check and no step.
    return done();
}

bool GameHarness::WaitUntilBoardIsIdle(double seconds) {
    // Returns at once on a board already at rest, so a caller that has just tapped steps a frame
    // first.
    return StepUntil(decant::BottlesManager::AtRest, seconds);
}

::testing::AssertionResult GameHarness::PlaySolution(const std::function<void(int)>& afterSource,
                                                     const std::function<void(int)>& afterMove) {
    const decant::LevelData* level = decant::GameController::LevelData();
    if (!level)
        return ::testing::AssertionFailure() << "no level on the board";
    // Solves the level as its data gives it, not the board as it stands, so this must be called
    // before any move is made.
    const auto solution = decant::Solver(*level).Solve();
    if (!solution.solved())
        return ::testing::AssertionFailure() << "the solver finds no solution";
    for (int i = 0; i < int(solution.moves.size()); ++i) {
        const auto& move = solution.moves[size_t(i)];
        std::string error;
        // Such a move is one tap on the marker: it has no target, and afterSource is not called
        // for it.
        if (move.isTap) {
            if (!TapMarker(move.source, &error))
                return ::testing::AssertionFailure() << "move " << i << ": " << error;
        } else {
            if (!TapBottle(move.source, &error))
                return ::testing::AssertionFailure() << "move " << i << ": " << error;
            Step();
            if (afterSource)
                afterSource(i);
            if (!TapBottle(move.target, &error))
                return ::testing::AssertionFailure() << "move " << i << ": " << error;
        }
        Step();
        // Each accepted move adds one entry, so after move 0 the stack must hold 1. A refused move
        // leaves it short and is caught here, before the wait.
        if (int(decant::BottlesManager::MoveOpStack().size()) != i + 1)
            return ::testing::AssertionFailure() << "move " << i << " was refused";
        if (!WaitUntilBoardIsIdle())
            return ::testing::AssertionFailure() << "move " << i << " never settled";
        if (afterMove)
            afterMove(i);
    }
    return ::testing::AssertionSuccess();
}

engine::ClickResult GameHarness::Click(std::string_view path) {
    return engine::ClickByPath(canvas(), path);
}

bool GameHarness::TapBottle(int index, std::string* error) {
    auto point = decant::BottleScreenPoint(canvas(), index, false, error);
    // True means that a press was sent, not that the game accepted it; PlaySolution checks that
    // through the move stack.
    if (point)
        canvas().input().Tap(*point);
    return point.has_value();
}

bool GameHarness::TapMarker(int index, std::string* error) {
    auto point = decant::BottleScreenPoint(canvas(), index, true, error);
    if (point)
        canvas().input().Tap(*point);
    return point.has_value();
}

std::optional<std::string> GameHarness::TextAt(std::string_view path) {
    auto* text = canvas().FindAs<engine::Text>(path);
    if (!text)
        return std::nullopt;
    return text->text();
}

bool GameHarness::IsOpen(decant::UIPageId id) const {
    return decant::UIController::IsOpened(id);
}

std::optional<decant::PlayScriptError> GameHarness::RunScript(std::string_view text,
                                                              double maxSeconds) {
    decant::PlayScriptError error;
    // The whole text is parsed first, so a script with a syntax error fails before a frame has
    // run.
    auto actions = decant::ParsePlayScript(text, &error);
    if (!actions)
        return error;
    decant::PlayScriptRunner runner(std::move(*actions), canvas());
    for (int frame = 0; frame < int(maxSeconds / kFrame); ++frame) {
        runner.BeforeFrame();
        // Failure is tested before finished, so an error in the last action is not taken for a
        // normal end.
        if (runner.failure())
            return runner.failure();
        if (runner.finished())
            return std::nullopt;
        Step();
    }
    return decant::PlayScriptError{0, "the script did not end within the time allowed"};
}

nlohmann::ordered_json GameHarness::State() const {
    return decant::GameStateJson();
}

decant::RecordData& GameHarness::Record() const {
    return decant::RecordManager::RecordData();
}

std::optional<decant::RecordData> GameHarness::RecordFile() const {
    const std::string& file = decant::RecordManager::Instance().filename;
    if (!decant::IOHelper::IsFileExists(file))
        return std::nullopt;
    return decant::IOHelper::GetData(file);
}

void GameHarness::Quit() {
    // The context stays alive afterwards, so tests can still read the record and the file.
    m_context->OnApplicationQuit();
}

void ScenarioTest::SetUp() {
    EngineTest::SetUp();
}

void ScenarioTest::TearDown() {
    m_game.reset();
    EngineTest::TearDown();
}

GameHarness& ScenarioTest::Boot(GameHarness::Options options) {
    // The new harness is built before an old one would be released, so a second Boot in one test
    // would have two contexts alive at once. Call it once.
    m_game = std::make_unique<GameHarness>(std::move(options));
    return *m_game;
}

}  // namespace scenario
