#pragma once

#include "engine/ui/widget.h"

namespace engine {
class Text;
}

namespace decant {

// The hint on the main page: asks the board's check for the next move of a shortest solution,
// has it paid for when it is not free (HintPage, which opens only once the move is known, so a
// lost board costs nothing), then points the hand at the source and the target in turn, with
// both bottles outlined, until the player taps the board. On a board the search proved lost it
// shows no move: the dead-end strip says so instead.
//
// Parts (by name, below "Main/hintGuide"): "hand".
class HintGuide : public engine::Widget {
public:
    // Seconds the hand rests on each of the two bottles.
    static constexpr float kHandSwitchSeconds = 0.8f;

    HintGuide();

    // The hint button: `free` on the first levels, else paid before the move shows.
    void Request(bool free);
    // The hint was paid for (advert or coins): the move shows.
    void Granted();
    // The hint's own search proved the board as it stands lost.
    bool SaysLost() const;
    bool Showing() const { return m_stage == Stage::Showing; }
    bool Busy() const { return m_stage != Stage::Idle; }

    void Update() override;

    engine::Text* hand = nullptr;

private:
    enum class Stage { Idle, Finding, Paying, Showing };
    void Show();
    void Hide();
    void PlaceHand();

    Stage m_stage = Stage::Idle;
    bool m_free = false;
    bool m_paid = false;
    float m_handClock = 0;
};

}  // namespace decant
