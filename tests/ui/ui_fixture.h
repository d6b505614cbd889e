#pragma once

#include "engine/scene.h"
#include "engine/ui/canvas.h"
#include "platform/platform_bridge.h"
#include "support/engine_fixture.h"

namespace uitest {

// A clean page layer per test: the flow and platform statics reset, English with nothing loaded,
// no audio, the starter content loaded and a live 540 x 960 canvas.
class PageLayerTest : public testsupport::EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The pages' adverts and platform calls go here.
    decant::PlatformBridge platform;
    engine::Canvas* canvas = nullptr;
};

}  // namespace uitest
