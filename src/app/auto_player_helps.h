#pragma once

#include <string>

namespace engine {
class Canvas;
}

namespace decant {

// The bot's use of the helps, as a player who runs them out would: from the second level on it
// takes back a few moves with Undo (and plays them again), from the third it asks for an extra
// bottle, and when a stock is empty it takes the offer that opens: coins when the purse holds the
// price, a rewarded advert when one is ready (the bot watches test videos to their end), else it
// taps the advert that is not ready once and closes the offer.
class AutoPlayerAdverts;

class AutoPlayerHelps {
public:
    // Undos pressed per level, so the five a new player has run out on the third level.
    static constexpr int kUndosPerLevel = 3;
    // Real seconds the bot leaves a help's effect (a page's opening, the board's new layout).
    static constexpr double kSettleSeconds = 0.8;

    enum class Step {
        Done,    // nothing (more) to do after this move
        Busy,    // a help is under way; ask again next frame
        Replay,  // the move was taken back: play it again
    };

    explicit AutoPlayerHelps(engine::Canvas& canvas) : m_canvas(canvas) {}
    // Where a tap on an advert that is not ready is checked; none: the bot makes no such tap.
    void SetAdverts(AutoPlayerAdverts* adverts) { m_adverts = adverts; }

    // A new board of ordinary level `levelIndex` is about to be played.
    void StartLevel(int levelIndex);
    // Serves an offer page on screen; true while one takes the frame.
    bool ServeOffers();
    // Right after a move of the plan has ended on the board, with more moves to come. `canUndo`:
    // the move may be taken back (the bot does not undo taps).
    Step AfterMove(bool canUndo);

    // The first click that failed, for the bot's report.
    const std::string& failure() const { return m_failure; }

private:
    enum class Pressed { None, Undo, ExtraBottle };

    bool Click(const std::string& path);

    bool Shown(const std::string& path) const;

    engine::Canvas& m_canvas;
    int m_levelIndex = 0;
    int m_undos = 0;
    bool m_bottleAsked = false;
    Pressed m_pressed = Pressed::None;
    size_t m_stackBefore = 0;
    double m_waitUntil = 0;
    double m_offerSince = -1;  // real time an offer page was first seen open
    bool m_offerAnswered = false;
    bool m_notReadyTried = false;  // this offer's advert was tapped while not ready
    AutoPlayerAdverts* m_adverts = nullptr;
    std::string m_failure;
};

}  // namespace decant
