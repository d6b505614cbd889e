#pragma once

// Header-only (the support library links only the engine): a board in the world tree with its
// pools, the starter content, and hooks that record what the board asked of the game.

#include <string>
#include <utility>
#include <vector>

#include "board/bottles_manager.h"
#include "board/camera_controller.h"
#include "board/game_events.h"
#include "engine/messenger.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "puzzle/level_data.h"
#include "support/board_assets.h"
#include "support/engine_fixture.h"

namespace testsupport {

// A bottle as {amount, colour} pairs listed from the BOTTOM up, with its kind.
struct TestBottle {
    std::vector<std::pair<float, int>> layers;
    decant::BottleType type = decant::BottleType::Normal;
};

// A level from bottom-first bottles; `empty` empty bottles follow the full ones.
inline decant::LevelData MakeLevel(const std::vector<TestBottle>& full, int empty,
                                   decant::PlayType playType = decant::PlayType::Default) {
    decant::LevelData level;
    level.FullBottleCount = int(full.size());
    level.EmptyBottleCount = empty;
    level.playType = playType;
    for (const auto& bottle : full) {
        decant::BottleData data;
        data.bottleType = bottle.type;
        for (auto it = bottle.layers.rbegin(); it != bottle.layers.rend(); ++it) {
            data.WaterLayers.push_back(decant::WaterLayer(it->first, it->second));
        }
        level.BottleData.push_back(data);
    }
    return level;
}

class BoardTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        LoadStarterContent();
        Place<decant::CameraController>();
        board = engine::Scene::World().AddChild<decant::BottlesManager>();
        board->InitPools();
        auto& hooks = decant::BottlesManager::Hooks();
        hooks.levelData = [this] { return &level; };
        hooks.inChallengeLevel = [this] { return inChallenge; };
        hooks.retrySteps = [this] { return retrySteps; };
        hooks.curLevelIndex = [this] { return curLevelIndex; };
        hooks.finishLevel = [this] { finishTimes.push_back(engine::Time::time()); };
        hooks.openChallengeLevelFailed = [this] { ++failedPageOpened; };
        hooks.playSound = [this](const std::string& clip) { sounds.push_back(clip); };
        noStepsHandle = engine::Messenger::AddListener(decant::events::OnNoSteps,
                                                       [this](bool) { ++noStepsCount; });
    }

    // Builds `newLevel` through the real slide-out, rebuild, slide-in sequence.
    void Play(const decant::LevelData& newLevel) {
        level = newLevel;
        board->InitBottles();
        StepSeconds(0.7);
    }

    decant::BottleController& B(int index) {
        return *decant::BottlesManager::bottleControllers().at(size_t(index));
    }
    int BottleCount() const { return int(decant::BottlesManager::bottleControllers().size()); }

    void Tap(int index, bool onTap = false) {
        board->isTapClicked = onTap;
        board->CheckHitBottle(&B(index));
    }
    void Move(int source, int target) {
        Tap(source);
        Tap(target);
    }
    // Steps frames until no pour runs any more (every pour sequence has ended).
    void Settle(double maxSeconds = 30) {
        for (int frame = 0; frame < int(maxSeconds * 60); ++frame) {
            if (!AnyPourRunning())
                return;
            Step();
        }
        ADD_FAILURE() << "pours did not end";
    }
    bool AnyPourRunning() {
        for (auto* bottle : decant::BottlesManager::bottleControllers()) {
            if (bottle->State() != decant::BottleState::Idle || bottle->pourSequence.IsActive()) {
                return true;
            }
        }
        return false;
    }

    decant::BottlesManager* board = nullptr;
    decant::LevelData level;
    bool inChallenge = false;
    int retrySteps = 0;
    int curLevelIndex = 5;
    std::vector<double> finishTimes;
    int failedPageOpened = 0;
    int noStepsCount = 0;
    std::vector<std::string> sounds;
    engine::Messenger::Handle noStepsHandle = 0;
};

}  // namespace testsupport
