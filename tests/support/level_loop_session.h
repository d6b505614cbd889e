#pragma once

// Header-only: the support library links only the engine; this needs the whole page layer.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "app/game_context.h"
#include "app/play_script.h"
#include "board/bottles_manager.h"
#include "engine/paths.h"
#include "engine/ui/canvas.h"
#include "engine/ui/input.h"
#include "flow/game_controller.h"
#include "platform/ads/ads_dummy_handler.h"
#include "platform/platform_bridge.h"
#include "record/record_manager.h"
#include "support/board_assets.h"
#include "support/engine_fixture.h"
#include "support/flow_support.h"
#include "ui/ui_controller.h"

namespace levelloop {

// The real game scene, headless: board, record in a temporary data folder, page controller with
// the game's pages, flow, and the desktop test adverts. Frames are stepped by hand.
class LevelLoopTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        testsupport::InstallNullServices("en");
        engine::Paths::SetAssetFolder(testsupport::BoardAssetsFolder());
        platform().SetAdsReadiness(decant::AdsReadiness::Never);
    }
    void TearDown() override {
        context.reset();
        EngineTest::TearDown();
    }

    // Scene set-up and start: the start page and the flying-coin page are open.
    void Boot() {
        context = std::make_unique<decant::GameContext>(decant::GameContextOptions{},
                                                        std::move(m_platform));
    }
    // The game's platform bridge: the test's until Boot, so it can be set up first, then the
    // context's.
    decant::PlatformBridge& platform() { return context ? context->platform() : *m_platform; }

    // Leaves the start page and plays ordinary level `index` as if the record had reached it;
    // waits until the board has slid in.
    void PlayLevel(int index) {
        decant::UIController::Close(decant::UIPageId::Start);
        record().SetCurLevelIndex(index);
        record().MaxCurLevelIndex = index;
        decant::GameController::Instance().StartLevel(index);
        StepSeconds(0.7);
    }

    // Real seconds past the adverts' spacing, so every interstitial request reaches the handler.
    void WaitOutAdvertSpacing() { StepSeconds(5.2); }

    engine::Canvas& canvas() { return context->canvas(); }
    decant::RecordData& record() { return decant::RecordManager::RecordData(); }
    decant::GameController& flow() { return decant::GameController::Instance(); }

    template <class T>
    T* Find(const std::string& path) {
        return canvas().FindAs<T>(path);
    }
    engine::ClickResult Click(const std::string& path) {
        auto result = engine::ClickByPath(canvas(), path);
        Step();
        return result;
    }
    // A press on bottle `index`'s body through the touch path, then one frame.
    void TapBottle(int index) {
        std::string error;
        auto point = decant::BottleScreenPoint(canvas(), index, false, &error);
        ASSERT_TRUE(point) << error;
        canvas().input().Tap(*point);
        Step();
    }
    // Taps `source` then `target` and waits until every bottle is back at rest.
    void Pour(int source, int target) {
        TapBottle(source);
        TapBottle(target);
        for (int i = 0; i < 600 && decant::BottleController::ActiveBottleCount() > 0; ++i)
            Step();
    }

    int LogCount(const std::string& fragment) const {
        return int(std::count_if(log.lines().begin(), log.lines().end(), [&](const auto& line) {
            return line.message.find(fragment) != std::string::npos;
        }));
    }

    std::unique_ptr<decant::GameContext> context;

private:
    std::unique_ptr<decant::PlatformBridge> m_platform = std::make_unique<decant::PlatformBridge>();
};

}  // namespace levelloop
