#pragma once

#include "engine/math.h"
#include "engine/messenger.h"
#include "engine/sequence.h"
#include "engine/singleton.h"
#include "engine/tween.h"

namespace engine {
class Text;
}

namespace decant {

class LocText;

// Teaches a new player over the board: the pointing hand and its text on the very first level,
// the two hints after a refused pour during the first five levels (each at most twice in the
// player's history), and the text that no more bottles can be added (or, in the first normal
// challenge, how tap bottles work).
//
// It lives inside the main page, so it is enabled while a level is played: every opening of the
// main page after a closed one runs the first-level guide again, and closing the page drops its
// listener and its pending timed steps.
//
// Parts (by name, below the node "GuideController"): "hand1", "firstLevelGuide", "guideText",
// "normalChallengeGudie".
class GuideController : public engine::Singleton<GuideController> {
public:
    // Seconds of game time before the hand is placed, and before it moves on after the first tap.
    static constexpr float kHandDelay = 0.8f;
    static constexpr float kHandMoveDelay = 0.2f;
    // Level indexes below this one may show the hints.
    static constexpr int kHintLevelLimit = 5;
    static constexpr int kHintShowLimit = 2;

    GuideController();
    ~GuideController() override;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void FirstLevelGuide();
    // The first level's board is back at its start (everything undone or restarted): the hand
    // and its text start over, and the next tap counts as the first.
    void RestartFirstLevelGuide();
    void FirstGuideTextUpdate(int index);
    void BottleGuideDisplay();
    void BottleTapGuideDisplay();
    void BottleTapGuideHide();
    // At a level's start: how tap bottles work on the first special challenge and the first
    // ordinary tap level, what a lock is on the first lock level; hidden elsewhere. Below the
    // board, clear of the taps and the wall.
    void ShowLevelIntro();
    // The answer to a tap on a lock bottle, for a moment; then the level's introduction again.
    void ShowBottleLocked();
    static constexpr float kLockedHintSeconds = 2.0f;

    // The hand's place in the world (bottle space); the picture follows it on screen.
    engine::Vec3 handWorldPosition() const { return m_handWorld; }

    engine::Text* hand1 = nullptr;
    LocText* guideText = nullptr;
    LocText* firstLevelGuide = nullptr;
    LocText* normalChallengeGudie = nullptr;

    engine::Tween textAnim;           // guideText
    engine::Tween challengetTxtAnim;  // normalChallengeGudie
    engine::Tween firstTextAnim;      // firstLevelGuide
    engine::Tween handAnim;
    engine::Sequence handMoveAnim;  // kept for the layout; the guide never plays it

private:
    void BuildParts();
    void PlaceHandUnderFirstBottle();
    // The hand's point under the first bottle; false when the board has fewer than two.
    bool AimHandAtFirstBottle();
    void MoveHandToSecondBottle();
    void FollowHand();
    // normalChallengeGudie with `term`, pulsing: below the board (following it as it slides in
    // and zooms) or between the rows of a full board.
    void ShowBoardText(const char* term, bool below);
    void PlaceTextBelowBoard();
    // The first-level text and the hints: above a board across a wide window, else where a
    // phone shows them.
    void PlaceUpperTexts();
    // The owner of the pending timed steps, so stopping them leaves the pulses alone.
    engine::Node* Timers() const { return m_timers; }

    engine::Node* m_timers = nullptr;
    engine::Sequence m_placement;  // the first-level placement while it waits
    engine::Sequence m_handMove;   // the move to the second bottle while it waits
    engine::Sequence m_lockedHintEnd;
    engine::Tween m_belowBoardPulse;  // normalChallengeGudie below the board
    bool m_textBelowBoard = false;
    engine::Vec3 m_handWorld;
    bool m_handPlaced = false;  // in this enabling of the guide
    int m_restartTap = -1;      // the board's tap number that counts as the first after a restart
    engine::Messenger::Handle m_listener = 0;
    bool m_listening = false;
};

}  // namespace decant
