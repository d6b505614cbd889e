#pragma once

#include <functional>
#include <optional>
#include <string>

namespace engine {
class Canvas;
}

namespace decant {

// The bot's answers to the test adverts, as a player's: an interstitial is closed; a rewarded
// video is mostly watched to its end and now and then closed early. It then watches the game's
// answer: a video watched to its end is counted (the record's adverts watched), one closed early
// grants nothing (no advert counted, no help added to a stock, no level skipped), and so does a
// tap on an advert button that shows its advert as not ready, which opens no advert either.
class AutoPlayerAdverts {
public:
    // Share of rewarded videos the bot closes before their end.
    static constexpr double kCloseShare = 0.1;
    // Real seconds the game has to answer a video.
    static constexpr double kAnswerSeconds = 1.5;
    // Real seconds between two presses on one advert panel.
    static constexpr double kPressSpacing = 1.0;

    // `chance(p)`: true with probability p, from the bot's seeded source.
    AutoPlayerAdverts(engine::Canvas& canvas, std::function<bool(double)> chance);

    // Answers a test advert on screen and checks the answer to the last one; true while an
    // advert, or the wait for the game's answer to one, takes the frame.
    bool Serve();
    // Taps an advert button that shows its advert as not ready, as an impatient player would;
    // the game must open no advert and grant nothing. False when the button was ready after all
    // (it took the press as usual) or cannot be found.
    bool PressNotReady(const std::string& path);
    // The game's wrong answer to an advert, once seen.
    const std::optional<std::string>& failure() const { return m_failure; }

    int watched() const { return m_watched; }
    int closedEarly() const { return m_closedEarly; }
    int notReadyPressed() const { return m_notReady; }

private:
    // What the record held as the bot answered a video.
    struct Before {
        bool paidExpected = false;
        bool notReady = false;  // the advert was not ready: none may open
        int advertsWatched = 0;
        int undoTimes = 0;
        int bottleAmount = 0;
        int levelIndex = 0;
        double until = 0;
    };
    Before RecordNow(bool paidExpected) const;
    void CheckAnswer();

    engine::Canvas& m_canvas;
    std::function<bool(double)> m_chance;
    std::optional<Before> m_before;
    double m_nextPress = 0;
    int m_watched = 0;
    int m_closedEarly = 0;
    int m_notReady = 0;
    std::optional<std::string> m_failure;
};

}  // namespace decant
