#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "app/game_context.h"
#include "app/play_script.h"
#include "engine/ui/input.h"
#include "flow/ui_page_id.h"
#include "platform/ads/ads_dummy_handler.h"
#include "record/record_data.h"
#include "support/engine_fixture.h"

namespace scenario {

// The real game scene, headless, driven like a player: frames at a fixed 1/60 s, widgets clicked
// by name, bottles tapped through the input router, the test adverts answered; and read like a
// tester: widgets, the state dump, the record in memory and on disk. The data folder is the
// fixture's temporary one.
class GameHarness {
public:
    struct Options {
        std::string language = "en";  // the system language the phone reports
        decant::AdsReadiness ads = decant::AdsReadiness::Always;
    };

    explicit GameHarness(Options options);
    ~GameHarness();

    decant::GameContext& context() { return *m_context; }
    engine::Canvas& canvas() { return m_context->canvas(); }

    void Step(int frames = 1);
    void StepSeconds(double seconds);
    // Steps until `done` holds (checked before each frame), at most `seconds`; false when it never
    // did.
    bool StepUntil(const std::function<bool()>& done, double seconds);
    // Steps until no bottle moves or pours (at most `seconds`).
    bool WaitUntilBoardIsIdle(double seconds = 10);
    // Plays the solver's solution of the level on the board through the taps, a frame after
    // each tap and each pour let to end; fails naming the move the board refused or never
    // settled. `afterSource(i)` runs between the two taps of move i, `afterMove(i)` once it has
    // settled.
    ::testing::AssertionResult PlaySolution(const std::function<void(int)>& afterSource = {},
                                            const std::function<void(int)>& afterMove = {});

    // The widget at a path below the canvas, through the finger's route.
    engine::ClickResult Click(std::string_view path);
    // A press on bottle `index`'s body or tap; false (with the reason) when there is none.
    bool TapBottle(int index, std::string* error = nullptr);
    bool TapMarker(int index, std::string* error = nullptr);
    // The text of the engine::Text at a path, or nullopt.
    std::optional<std::string> TextAt(std::string_view path);
    bool IsOpen(decant::UIPageId id) const;

    // Runs a play script to its end (or `maxSeconds`); the error of the line that failed.
    std::optional<decant::PlayScriptError> RunScript(std::string_view text,
                                                     double maxSeconds = 600);

    nlohmann::ordered_json State() const;
    decant::RecordData& Record() const;
    // The record as the file on disk holds it; nullopt when there is none or it does not decode.
    std::optional<decant::RecordData> RecordFile() const;

    // The app's way out: the record and the offline stamp are saved.
    void Quit();

private:
    std::unique_ptr<decant::GameContext> m_context;
};

// A test with a fresh engine and a booted game scene in `game`.
class ScenarioTest : public testsupport::EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // Boots the scene; each test calls it first.
    GameHarness& Boot(GameHarness::Options options = {});
    GameHarness& game() { return *m_game; }

private:
    std::unique_ptr<GameHarness> m_game;
};

}  // namespace scenario
