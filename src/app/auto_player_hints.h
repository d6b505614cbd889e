#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "puzzle/solver_state.h"

namespace engine {
class Canvas;
}

namespace decant {

class AutoPlayerAdverts;

// The bot's use of the hint and its watch over the dead-end warning.
//
// Now and then after a move it presses the hint button, pays as a player would (coins when the
// purse holds the price, a ready advert, else it closes the offer) and follows the move shown;
// the move must be the first of a shortest solution: played, the board's shortest solution is one
// move shorter (checked by the bot's own solve before and after).
//
// After every frame it looks at what the board's check said: a board called lost must have no
// solution at all (the offline solver with a large budget must exhaust it), and the strip must
// never show on a board that can be won. Now and then the bot makes a losing move on purpose:
// the warning must come within a second, and its Undo takes the bot back to its plan.
class AutoPlayerHints {
public:
    // Real seconds the bot waits for a hint to show after an offer closed without one.
    static constexpr double kGiveUpSeconds = 3;

    enum class Step {
        Done,    // nothing (more) to do after this move
        Busy,    // the hint is under way; ask again next frame
        Follow,  // the hint shows: play move() next
    };

    explicit AutoPlayerHints(engine::Canvas& canvas) : m_canvas(canvas) {}

    // After a move has ended, with more to come: presses the hint when `wanted`.
    Step AfterMove(bool wanted);
    const SolverMove& move() const { return m_move; }
    // The board the hint was asked for is gone (a new level, a restart).
    void Forget() { m_pressed = false; }
    // The hint's move has been played: the board's shortest solution must have shrunk by one.
    // Returns the broken rule, if any.
    std::optional<std::string> AfterHintMove();
    // A move from the board as it stands that leaves it lost, as the offline solver proves; none
    // when every move keeps it winnable. The bot plays one now and then to see the warning come.
    std::optional<SolverMove> LosingMove() const;
    // Serves the hint's offer page; true while it takes the frame.
    bool ServeOffer();
    // The check's verdicts against the offline solver; the broken rule, if any.
    std::optional<std::string> CheckVerdicts();

    const std::string& failure() const { return m_failure; }
    int hintsFollowed() const { return m_followed; }
    int lostConfirmed() const { return m_lostConfirmed; }
    int winnableSeen() const { return m_winnableSeen; }
    int undecided() const { return m_undecided; }

private:
    bool Click(const std::string& path);

    engine::Canvas& m_canvas;
    bool m_pressed = false;
    double m_idleSince = -1;  // real time since neither an offer nor an advert was up
    SolverMove m_move;
    int m_lengthBefore = -1;  // the shortest solution before the hint's move; -1: not shortest
    double m_offerSince = -1;
    bool m_offerAnswered = false;
    std::string m_failure;
    int m_followed = 0;
    // Positions already judged (a key of their layers), so each is solved once.
    std::set<std::string> m_judged;
    int m_lostConfirmed = 0;
    int m_winnableSeen = 0;
    int m_undecided = 0;
};

}  // namespace decant
