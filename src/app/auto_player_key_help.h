#pragma once

#include <string>

namespace engine {
class Canvas;
}

namespace decant {

class KeyboardPlay;

// The bot's visit of the key help: it asks for it as the `?` key does, checks that every row of
// the table shows with its text, and closes it in turn with a key, the back key and a press,
// each of which must leave it closed.
class AutoPlayerKeyHelp {
public:
    static constexpr double kLookSeconds = 0.5;

    explicit AutoPlayerKeyHelp(engine::Canvas& canvas) : m_canvas(canvas) {}

    // Opens the help; false when the game has no keyboard play to ask.
    bool Start();
    // One step of a visit; false once it is over (or failed).
    bool Step();
    bool underWay() const { return m_stage != 0; }
    int visits() const { return m_visits; }
    // Why the last visit failed; empty when none did.
    const std::string& failure() const { return m_failure; }

private:
    bool Fail(std::string why);

    engine::Canvas& m_canvas;
    int m_stage = 0;  // 0: no visit; 1: open, looked at after kLookSeconds
    double m_openedAt = 0;
    int m_visits = 0;
    std::string m_failure;
};

}  // namespace decant
