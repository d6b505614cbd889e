#pragma once

#include <string>

#include "engine/ui/button.h"
#include "flow/game_controller.h"
#include "support/level_loop_session.h"
#include "ui/ui_controller.h"

namespace challengetest {

// Paths of the challenge pages' widgets.
inline constexpr const char* kCalendar = "Challenge/content/panel/";
inline constexpr const char* kSignInSettle = "ChallengeLevelSettle/content/panel/";
inline constexpr const char* kFailed = "ChallengeLevelFailed/content/panel/";
inline constexpr const char* kExit = "ChallengeLevelExit/content/panel/";
inline constexpr const char* kList = "NormalChallenge/content/panel/";
inline constexpr const char* kPreview = "FirstNormalChallenge/content/panel/";
inline constexpr const char* kNormalSettle = "NormalChallengeLevelSettle/content/panel/";
inline constexpr const char* kConfirm = "NormalChallengeConfirm/panel/";
inline constexpr const char* kAdvertReward = "AdsDummyCanvas/RewardPanel/panel/btnReward";

// The real game scene with the challenge pages, driven through clicks.
class ChallengeTest : public levelloop::LevelLoopTest {
protected:
    void SetUp() override {
        LevelLoopTest::SetUp();
        Boot();
    }

    static std::string Cell(int day, const std::string& part) {
        return std::string(kCalendar) + "contentFields/" + std::to_string(day) + "/" + part;
    }
    static std::string ListCell(int index, const std::string& part) {
        return std::string(kList) + "scrollView/contentFieldFather/" + std::to_string(index) + "/" +
               part;
    }
    bool Shown(const std::string& path) {
        engine::Node* node = canvas().Find(path);
        return node && node->activeInHierarchy();
    }
    bool Interactable(const std::string& path) {
        auto* button = Find<engine::Button>(path);
        return button && button->activeInHierarchy() && button->IsInteractable();
    }
    bool IsOpen(decant::UIPageId id) { return decant::UIController::IsOpened(id); }
    // Clicks a button that must take the press, then lets the pages animate.
    void Press(const std::string& path, double settle = 0.6) {
        auto result = Click(path);
        ASSERT_TRUE(result) << path << ": " << result.error;
        ASSERT_TRUE(result.interactable) << path << " did not act";
        StepSeconds(settle);
    }
    // The test video's countdown, then its reward button.
    void WatchAdvert() {
        StepSeconds(3.1);
        Press(kAdvertReward);
    }
    // The ordinary level `index`, then the calendar from its button.
    void OpenCalendarOn(int index) {
        PlayLevel(index);
        Press("Main/btnChallenge");
    }
    // Wins the level on the board as its last pour would.
    void Win() {
        decant::GameController::FinishLevel();
        StepSeconds(0.6);
    }
    // Lets the calendar's coin flight land and the calendar close itself.
    void LetCoinsLand() {
        ASSERT_TRUE(StepUntil([&] { return !IsOpen(decant::UIPageId::Challenge); }, 8));
    }
    bool StepUntil(const std::function<bool()>& done, double seconds) {
        for (int i = 0; i < int(seconds * 60); ++i) {
            if (done())
                return true;
            Step();
        }
        return done();
    }
};

}  // namespace challengetest
