/*
 * Builds a game scene for the flow tests from null services, starter content, placed controllers,
 * a board and a flow controller, with page requests going to the fixture's own containers. SetUp
 * creates and wires the objects but starts none of them; BootScene starts the record and then the
 * flow. A test can therefore change the record or the level database in between.
 */
#include "flow_fixture.h"

#include "app/game_wiring.h"
#include "board/bottles_manager.h"
#include "board/camera_controller.h"
#include "engine/scene.h"
#include "record/record_manager.h"
#include "support/board_assets.h"
#include "support/flow_support.h"
#include "support/placed.h"
#include "ui/audio_controller.h"

namespace flowtest {

using decant::UIPageId;

void FlowTest::SetUp() {
    EngineTest::SetUp();
    testsupport::InstallNullServices("zh-CN");
    testsupport::LoadStarterContent();
    testsupport::Place<decant::CameraController>();
    testsupport::Place<decant::AudioController>();
    testsupport::Place<decant::RecordManager>();
    engine::Scene::World().AddChild<decant::BottlesManager>();
    m_flow = engine::Scene::World().AddChild<decant::GameController>();
    // The set answers isPageOpened, so the flow sees its own earlier opens and closes; the list
    // keeps their order and repeats.
    decant::FlowHooks::Set({
        .openPage =
            [this](UIPageId id) {
                openPages.insert(id);
                pageCalls.push_back("open " + std::string(ToString(id)));
            },
        .closePage =
            [this](UIPageId id) {
                openPages.erase(id);
                pageCalls.push_back("close " + std::string(ToString(id)));
            },
        .isPageOpened = [this](UIPageId id) { return openPages.count(id) > 0; },
        .changeLanguage = [this](const std::string& language) { languages.push_back(language); },
    });
    decant::WireBoard();
}

void FlowTest::TearDown() {
    EngineTest::TearDown();
}

decant::RecordData& FlowTest::record() {
    return decant::RecordManager::RecordData();
}

void FlowTest::BootScene() {
    decant::RecordManager::Instance().Start();
    m_flow->Awake();
    m_flow->Start();
}

}  // namespace flowtest
