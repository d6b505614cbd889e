#pragma once

#include <memory>
#include <string>

#include "engine/math.h"
#include "engine/ui/widget.h"

namespace engine {
class SceneLoadOperation;
class Slider;
class Text;
}  // namespace engine

namespace decant {

// The loading scene's loader: starts the platform bridge, picks the language, then loads the
// game scene in the background behind a progress bar that rises 9 % a frame, and lets the game
// scene in only once the bar shows 100 % and the load is complete.
class SceneLoading : public engine::Widget {
public:
    static constexpr const char* kGameScene = "Game";
    static constexpr int kProgressStep = 9;  // percent a frame: full in 12 frames

    // `languageOverride` (the --lang option) wins over the system language when not empty.
    explicit SceneLoading(std::string languageOverride = {});

    // Creation: the log line, 60 frames per second, the platform bridge, the system language.
    // A malformed "AppConfigs" throws engine::AssetError.
    void Awake();
    void Update() override;

    // The game scene's load, started on the first frame (null before, or when there is no such
    // scene).
    const std::shared_ptr<engine::SceneLoadOperation>& operation() const { return m_operation; }

    engine::Slider* slider = nullptr;
    engine::Text* text = nullptr;
    int nowProgress = 0;

private:
    void BuildLayout();
    void ShowProgress();
    void PollLoad();

    std::string m_languageOverride;
    std::shared_ptr<engine::SceneLoadOperation> m_operation;
    bool m_loadStarted = false;
};

// The loading scene: a canvas for a screen of `screenSize` pixels holding the loader, whose
// creation steps have run. What Awake throws reaches the caller.
SceneLoading& BuildLoadingScene(engine::Vec2 screenSize, const std::string& languageOverride = {});

}  // namespace decant
