/*
 * Runs the same reset of shared state before and after each page test, so nothing leaks between
 * tests.
 */
#include "ui_fixture.h"

#include "engine/audio.h"
#include "support/board_assets.h"
#include "support/flow_support.h"
#include "ui/loc.h"
#include "ui/ui_controller.h"

namespace uitest {

namespace {
void ResetPageLayer() {
    testsupport::ResetFlowAndPlatform();
    decant::Loc::Reset();
    // Drops a loader set by a test, whose captured locals end with that test.
    decant::UIController::SetImageFileLoader({});
    engine::Audio::Reset();
}
}  // namespace

void PageLayerTest::SetUp() {
    EngineTest::SetUp();
    ResetPageLayer();
    testsupport::InstallNullServices();
    testsupport::LoadStarterContent();
    canvas = engine::Scene::Canvas().AddChild<engine::Canvas>("Canvas");
    canvas->SetScreenSize({540, 960});
}

void PageLayerTest::TearDown() {
    EngineTest::TearDown();
    ResetPageLayer();
}

}  // namespace uitest
