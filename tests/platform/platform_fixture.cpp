/*
 * Brings the process-wide state of the platform layer to a known condition around each test.
 * Facades, handlers, messages and services are held in statics that outlive a test, so they are
 * cleared both before and after it. Between the two, a recording host and null services stand in
 * for the phone and the system, and the asset folder points to a temporary directory. A new static
 * in the platform layer has to be added to the reset, or its value leaks into the next test.
 */
#include "platform_fixture.h"

#include <fstream>

#include "engine/paths.h"
#include "engine/scene.h"
#include "platform/ads/ads_dummy_handler.h"
#include "platform/ads/ads_manager.h"
#include "platform/ads/ads_vexmora_xiaomi_handler.h"
#include "platform/ads/ads_vivo_handler.h"
#include "platform/analytics/analytics_manager.h"
#include "platform/analytics/analytics_vexmora_handler.h"
#include "platform/app_manager.h"
#include "platform/host_messages.h"
#include "platform/mask_page_hooks.h"
#include "platform/vexmora_xiaomi_handler.h"

namespace platformtest {

namespace {
void ResetPlatform() {
    decant::AppManager::Reset();
    decant::AdsManager::Reset();
    decant::AnalyticsManager::Reset();
    decant::HostMessages::Reset();
    decant::MaskPageHooks::Reset();
    decant::HostActivity::Install(nullptr);
    decant::AdsDummyHandler::SetReadiness(decant::AdsReadiness::Random);
    decant::AnalyticsVexmoraHandler::SetUmengClient(nullptr);
    decant::AnalyticsVexmoraHandler::appConfigs = {};
    decant::VexmoraXiaoMiHandler::mainActivity.Drop();
    decant::AdsVexmoraXiaoMiHandler::mainActivity.Drop();
    decant::AdsVivoHandler::mainActivity.Drop();
    decant::AnalyticsVexmoraHandler::mainActivity.Drop();
    engine::PlatformServices::Reset();
}
}  // namespace

void PlatformTest::SetUp() {
    EngineTest::SetUp();
    ResetPlatform();
    host = std::make_shared<decant::RecordingHostActivity>();
    decant::HostActivity::Install(host);
    // Ownership moves to PlatformServices; the raw pointer kept for the tests is valid until the
    // services are reset or replaced.
    auto owned = std::make_unique<engine::NullPlatformServices>();
    services = owned.get();
    engine::PlatformServices::Install(std::move(owned));
    // Remembered before the change so that TearDown can put it back.
    m_previousAssets = engine::Paths::AssetFolder();
    engine::Paths::SetAssetFolder(assets.path());
}

void PlatformTest::TearDown() {
    engine::Paths::SetAssetFolder(m_previousAssets);
    EngineTest::TearDown();
    ResetPlatform();
}

void PlatformTest::WriteAsset(const std::string& relativePath, const std::string& text) {
    // The stream does not create folders, so the parent path is made first. Binary mode keeps line
    // ends exactly as given.
    auto path = assets.path() / relativePath;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

engine::Canvas& PlatformTest::MainCanvas() {
    if (engine::Canvas* canvas = engine::Canvas::main())
        return *canvas;
    auto* canvas = engine::Scene::Canvas().AddChild<engine::Canvas>("Canvas");
    canvas->SetScreenSize({1080, 1920});
    return *canvas;
}

void PlatformTest::DeliverHostMessages() {
    decant::HostMessages::DeliverPendingMessages();
}

std::vector<std::string> PlatformTest::LogLines() const {
    std::vector<std::string> lines;
    for (const auto& line : log.lines())
        lines.push_back(line.message);
    return lines;
}

}  // namespace platformtest
