/*
 * Builds the small world a page test runs in and clears it afterwards: the engine first, then
 * static state, services and content, then the controllers, and the canvas last.
 */
#include "ui_fixture.h"

#include "board/camera_controller.h"
#include "engine/audio.h"
#include "record/record_manager.h"
#include "support/board_assets.h"
#include "support/flow_support.h"
#include "support/placed.h"
#include "ui/audio_controller.h"
#include "ui/loc.h"
#include "ui/ui_controller.h"

namespace uitest {

namespace {
// Runs before and after each test, so texts or audio left by one do not reach the next.
void ResetPageLayer() {
    decant::Loc::Reset();
    engine::Audio::Reset();
}
}  // namespace

void PageLayerTest::SetUp() {
    EngineTest::SetUp();
    ResetPageLayer();
    testsupport::InstallNullServices();
    testsupport::LoadStarterContent();
    // The parts the pages reach; a page test builds no whole game.
    testsupport::Place<decant::CameraController>();
    testsupport::Place<decant::AudioController>();
    testsupport::Place<decant::RecordManager>();
    testsupport::Place<decant::UIController>();
    // The scene owns the canvas; the fixture keeps a plain pointer.
    canvas = engine::Scene::Canvas().AddChild<engine::Canvas>("Canvas");
    canvas->SetScreenSize({540, 960});
}

void PageLayerTest::TearDown() {
    EngineTest::TearDown();
    ResetPageLayer();
}

}  // namespace uitest
