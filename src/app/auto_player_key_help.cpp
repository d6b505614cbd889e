/*
 * Runs one visit of the key help across frames. Start opens it with the help command and notes the
 * real time; Step, called until it returns false, waits, checks the rows, closes the help and
 * counts the visit. m_stage carries the visit between the two. A false from either may also mean a
 * failure, so the caller reads failure() to tell them apart.
 */
#include "app/auto_player_key_help.h"

#include "app/game_context.h"
#include "app/keyboard_play.h"
#include "engine/time.h"
#include "engine/ui/canvas.h"
#include "ui/loc_text.h"
#include "ui/pages/key_help.h"

namespace decant {

namespace {

KeyboardPlay* Keyboard() {
    GameContext* context = GameContext::Current();
    return context ? &context->keyboard() : nullptr;
}

}  // namespace

// Returns false so that a check can record its reason and end the visit in one `return Fail(...)`;
// stage 0 makes underWay() false at once.
bool AutoPlayerKeyHelp::Fail(std::string why) {
    m_failure = "the key help: " + std::move(why);
    m_stage = 0;
    return false;
}

bool AutoPlayerKeyHelp::Start() {
    KeyboardPlay* keyboard = Keyboard();
    if (!keyboard)
        return false;
    m_failure.clear();
    engine::PlatformEvent help{engine::PlatformEvent::Kind::Command, {}, {}};
    help.command = engine::InputCommand::Help;
    keyboard->OnCommand(help);
    if (!keyboard->helpShowing())
        return Fail("the help key did not open it");
    m_stage = 1;
    m_openedAt = engine::Time::realtimeSinceStartup();
    return true;
}

bool AutoPlayerKeyHelp::Step() {
    KeyboardPlay* keyboard = Keyboard();
    if (m_stage == 0 || !keyboard)
        return false;
    if (engine::Time::realtimeSinceStartup() - m_openedAt < kLookSeconds)
        return true;
    const KeyHelpTable table = LoadKeyHelp();
    for (size_t i = 0; i < table.rows.size(); ++i) {
        const std::string row = "KeyHelp/panel/rows/" + std::to_string(i);
        auto* action = m_canvas.FindAs<LocText>(row + "/action");
        if (!action || !action->activeInHierarchy())
            return Fail(row + " is not showing");
        if (action->text().empty())
            return Fail(row + " has no text for " + action->term());
    }
    // Closed in turn by a key, the back key and a press.
    switch (m_visits % 3) {
        case 0: {
            engine::PlatformEvent key{engine::PlatformEvent::Kind::Command, {}, {}};
            key.command = engine::InputCommand::Activate;
            keyboard->OnCommand(key);
            break;
        }
        case 1:
            if (!keyboard->OnBack())
                return Fail("the back key was not taken");
            break;
        default: {
            const engine::Vec2 centre = m_canvas.screenSize() * 0.5f;
            using Kind = engine::PlatformEvent::Kind;
            // Both halves of the press must be taken by the help; when the press down is refused,
            // the release is not sent.
            if (!keyboard->OnPointer({Kind::PointerDown, centre, {}}) ||
                !keyboard->OnPointer({Kind::PointerUp, centre, {}}))
                return Fail("the press was not kept from the page below");
            break;
        }
    }
    if (keyboard->helpShowing())
        return Fail("it did not close");
    // Counted only once the help has closed, so a failed visit repeats its way of closing: failing
    // at count 1, the next visit again gets 1 % 3 = 1, the back key.
    ++m_visits;
    m_stage = 0;
    return false;
}

}  // namespace decant
