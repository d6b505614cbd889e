#pragma once

#include <memory>
#include <string>

#include "engine/platform_services.h"
#include "engine/ui/canvas.h"
#include "platform/platform_bridge.h"
#include "platform/recording_host_activity.h"
#include "support/engine_fixture.h"
#include "support/temp_dir.h"

namespace platformtest {

// A clean platform layer per test: a platform bridge of the test's own, a recording host in place
// of the phone, null system services and an asset folder of the test's own.
class PlatformTest : public testsupport::EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    void WriteAsset(const std::string& relativePath, const std::string& text);
    void WriteAppConfigs(const std::string& json) { WriteAsset("data/AppConfigs.json", json); }
    // The main canvas the advert overlays attach to (made on first use).
    engine::Canvas& MainCanvas();
    // What the app loop does between frames.
    void DeliverHostMessages();
    // The messages logged so far, in order.
    std::vector<std::string> LogLines() const;

    // Made before SetUp, gone after TearDown: the whole platform layer of one test.
    decant::PlatformBridge bridge;
    std::shared_ptr<decant::RecordingHostActivity> host;
    engine::NullPlatformServices* services = nullptr;
    testsupport::TempDir assets;

private:
    std::filesystem::path m_previousAssets;
};

}  // namespace platformtest
