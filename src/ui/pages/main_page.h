#pragma once

#include <array>
#include <utility>

#include "engine/messenger.h"
#include "engine/tween.h"
#include "ui/ui_base_page.h"

namespace engine {
class Button;
class Image;
class Text;
class Widget;
}  // namespace engine

namespace decant {

class DeadEndStrip;
class GuideController;
class HintGuide;
class LocText;

// The heads-up display over the board while a level is played: level number, coins, the undo
// and extra-bottle stocks and the buttons of the level (restart, undo, extra bottle, skip by
// advert, shop, settings, the two challenge lists, leaving a challenge). In challenge levels it
// shows the move allowance or runs the countdown. It decides the interstitial at a level's
// start, requests the banner once per run and offers a newly unlocked normal challenge.
//
// Widgets keep the field names ("Main/btnUndo", "Main/btnExtraBottle/lockMarker"); the guide
// lives inside the page ("Main/GuideController/hand1").
class MainPage : public UIBasePage {
public:
    static constexpr float kExtraBottleRefreshSeconds = 5;
    static constexpr float kInterstitialDelay = 1;
    static constexpr float kReviveDelay = 1;
    // The board takes no extra bottle beyond this many.
    static constexpr int kMaxBottles = 14;

    MainPage();
    ~MainPage() override;

    void OnOpen() override;
    void OnClose() override;
    void Update() override;

    // The move counter of a challenge: allowance + retries − moves made.
    static void UpdateChallengeSteps();

    // ----- labels and buttons by the rules of the level index -----
    void UpdateLevel(int levelCount);
    void UpdateCoin(int coins);
    void UpdateExtraBottleBtn();
    void UpdateUndoBtn();
    void SetChallengeBtn();
    void SetNormalChallengeBtn();
    void SetSkipLevelBtn();
    void SetResetBtn();
    void SetChallenge();
    void SetNormalChallengeUnlock();
    // The tag under the level number of an ordinary level the content marked hard or very hard.
    void UpdateHardMark();
    void NoStepsAnim();

    // ----- buttons -----
    void OnResetClick();
    void OnUndoClick();
    void OnExtraBottleClick();
    void OnSkipLevelClick();
    void OnShop();
    void OnSettingClick();
    void OnChallengeClick();
    void OnNormalChallengeClick();
    void OnExitChallengeClick();
    void OnMoreGameClick();
    void OnTestClick();
    // The next move of a shortest solution: free on the first levels, else for an advert or
    // coins (HintPage).
    void OnHintClick();
    // HintPage's grant.
    void ShowPaidHint();
    // The player may add a bottle to the board now: the button is offered and the board not full.
    static bool ExtraBottleOffered();
    // The board was built again: the strip shows nothing of the board that is gone.
    static void OnBoardRebuilt();

    // ----- layout references -----
    engine::Text* textLevel = nullptr;
    engine::Text* textCoin = nullptr;
    engine::Text* textUndoTimes = nullptr;
    engine::Text* textExtraBottle = nullptr;
    LocText* textChallengeState = nullptr;
    LocText* textChallengeLockState = nullptr;
    LocText* textNormalChallengeState = nullptr;
    LocText* textNormalChallengeLockState = nullptr;
    engine::Text* textChallengeTimeClock = nullptr;
    LocText* textChallengeSteps = nullptr;
    engine::Image* hardMarkTag = nullptr;  // inside levelTitle, so challenges hide it with it
    LocText* textHardMark = nullptr;

    engine::Button* btnReset = nullptr;
    engine::Button* btnUndo = nullptr;
    engine::Button* btnExtraBottle = nullptr;
    engine::Button* btnMoreGame = nullptr;
    engine::Button* btnSetting = nullptr;
    engine::Button* btnSkipLevel = nullptr;
    engine::Button* btnShop = nullptr;
    engine::Button* btnChallenge = nullptr;
    engine::Button* btnExitChallenge = nullptr;
    engine::Button* btnNormalChallenge = nullptr;
    engine::Button* btnTest = nullptr;
    engine::Button* btnHint = nullptr;
    HintGuide* hintGuide = nullptr;
    DeadEndStrip* deadEndStrip = nullptr;

    engine::Image* RedPoint = nullptr;
    engine::Widget* levelTitle = nullptr;
    engine::Widget* challengeTitle = nullptr;
    GuideController* guide = nullptr;

    // ----- state -----
    float ChallengeTimeClock = 0;  // seconds left, not counting the retries' time
    int currentLevel = -1;
    bool isRewardReady = false;
    float updateTimer = 0;
    bool canShow = false;

    // The stand-in of the extra-bottle button's animator: while enabled it keeps the button at
    // rest; the no-moves pulse takes over the scale until it is enabled again.
    struct ButtonAnimator {
        bool enabled = true;
    } btnExtraBottleAnimator;

private:
    void BuildLayout();
    void WireButtons();
    void RegisterListeners();
    void EnableExtraBottleAnimator();
    void RunChallengeClock();
    void ShowClock(int seconds);
    // Spreads the visible help buttons evenly along the bottom row.
    void ArrangeHelpRow();
    // The owner of the page's pending timed steps (a delayed interstitial).
    engine::Node* Timers() const { return m_timers; }
    bool InChallengeLevel() const;

    engine::Node* m_timers = nullptr;
    engine::Tween m_redPointPulse;
    engine::Tween m_noStepsPulse;
    bool m_firstFrameDone = false;
    bool m_timeUpReported = false;  // the failure page is open for this run-out of the clock
    int m_shownClockSeconds = -1;
    std::array<std::pair<const char*, engine::Messenger::Handle>, 6> m_listeners{};
    engine::Text* m_textChallengeStepsCount = nullptr;
};

}  // namespace decant
