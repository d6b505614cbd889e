/*
 * Builds the surroundings for a platform test and takes them down again: a recording host on the
 * bridge, null engine services and an asset folder of the test's own. The helpers write files into
 * that folder, provide a canvas, run queued host messages and copy the log's texts.
 */
#include "platform_fixture.h"

#include <fstream>

#include "engine/paths.h"
#include "engine/scene.h"

namespace platformtest {

void PlatformTest::SetUp() {
    EngineTest::SetUp();
    host = std::make_shared<decant::RecordingHostActivity>();
    bridge.hostActivity().Install(host);
    auto owned = std::make_unique<engine::NullPlatformServices>();
    // Taken before the move, which leaves owned empty; the pointer only observes the installed
    // object.
    services = owned.get();
    engine::PlatformServices::Install(std::move(owned));
    m_previousAssets = engine::Paths::AssetFolder();
    engine::Paths::SetAssetFolder(assets.path());
}

void PlatformTest::TearDown() {
    // The asset folder is global, so it is put back for whatever runs next.
    engine::Paths::SetAssetFolder(m_previousAssets);
    EngineTest::TearDown();
}

void PlatformTest::WriteAsset(const std::string& relativePath, const std::string& text) {
    auto path = assets.path() / relativePath;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

engine::Canvas& PlatformTest::MainCanvas() {
    // An existing main canvas is reused, so repeated calls do not add a second.
    if (engine::Canvas* canvas = engine::Canvas::main())
        return *canvas;
    auto* canvas = engine::Scene::Canvas().AddChild<engine::Canvas>("Canvas");
    canvas->SetScreenSize({1080, 1920});
    return *canvas;
}

void PlatformTest::DeliverHostMessages() {
    bridge.hostMessages().DeliverPendingMessages();
}

std::vector<std::string> PlatformTest::LogLines() const {
    std::vector<std::string> lines;
    for (const auto& line : log.lines())
        lines.push_back(line.message);
    return lines;
}

}  // namespace platformtest
