#pragma once

#include <set>
#include <string>
#include <vector>

#include "flow/game_controller.h"
#include "flow/ui_page_id.h"
#include "platform/platform_bridge.h"
#include "record/record_data.h"
#include "support/engine_fixture.h"

namespace flowtest {

// A game scene without pages: the real board, record and flow controller, with the page layer
// replaced by a set of open page ids and a list of what was asked of it.
class FlowTest : public testsupport::EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Scene set-up and scene start, as the game scene runs them.
    void BootScene();

    decant::GameController& flow() { return *m_flow; }
    decant::RecordData& record();
    bool IsOpen(decant::UIPageId id) const { return openPages.count(id) > 0; }

    std::set<decant::UIPageId> openPages;
    std::vector<std::string> pageCalls;  // "open Main", "close Main", ...
    std::vector<std::string> languages;  // what the flow asked the localisation for
    decant::PlatformBridge platform;     // what the flow starts and reports to

private:
    decant::GameController* m_flow = nullptr;
};

}  // namespace flowtest
