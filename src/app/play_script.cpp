/*
 * Parses text scripts of player actions and plays them into a canvas frame by frame.
 * LoadPlayScript reads a file of limited size and hands it to ParsePlayScript, which makes one
 * PlayAction of each line that holds one, or stops at the first bad line. PlayScriptRunner then
 * walks the list: BeforeFrame first settles the current wait and, once nothing is pending, runs
 * actions until one sets a new wait. A frame count, a real-time end and a pending advert reward
 * are the three waits, and the first failure ends the run for good.
 */
#include "app/play_script.h"

#include <charconv>
#include <cmath>
#include <sstream>

#include "board/bottles_manager.h"
#include "engine/camera.h"
#include "engine/file_io.h"
#include "engine/float_chars.h"
#include "engine/time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/input.h"
#include "ui/ui_touch_handler.h"

namespace decant {

namespace {

// These paths have to match the node names below the canvas. A panel that cannot be found counts
// as not showing, so renaming one makes the advert actions fail.
constexpr const char* kRewardPanel = "AdsDummyCanvas/RewardPanel";
constexpr const char* kRewardButton = "AdsDummyCanvas/RewardPanel/panel/btnReward";
constexpr const char* kRewardClose = "AdsDummyCanvas/RewardPanel/panel/btnClose";
constexpr const char* kInterstitialPanel = "AdsDummyCanvas/InterstitialPanel";
constexpr const char* kInterstitialClose = "AdsDummyCanvas/InterstitialPanel/panel/btnClose";
// Real-time waits end within a frame's rounding of their length.
constexpr double kWaitTolerance = 1e-6;

// Any run of spaces or tabs separates words, so indentation does no harm. There is no quoting: a
// click path with a space in it becomes two words and fails the argument count.
std::vector<std::string> Words(std::string_view line) {
    std::vector<std::string> words;
    std::istringstream in{std::string(line)};
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

// Takes the whole word or nothing: "3x" stops the parse before the end and is refused, as is an
// integer too large for T. "-1" parses but falls at the sign check, so callers get zero or more
// and add their own upper limit.
template <class T>
std::optional<T> Number(const std::string& text) {
    T value{};
    if constexpr (std::is_floating_point_v<T>) {
        auto parsed = engine::ParseDouble(text);
        // NaN has to go here, since it compares false both with "below 0" and with "above the
        // longest wait" and would pass the later checks.
        if (!parsed || !std::isfinite(*parsed))
            return std::nullopt;
        value = T(*parsed);
    } else {
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (ec != std::errc() || end != text.data() + text.size())
            return std::nullopt;
    }
    if (value < 0)
        return std::nullopt;
    return value;
}

// One line's action; nullopt for a blank or comment line, an error message for a bad one.
std::optional<PlayAction> ParseLine(std::string_view line, int number, std::string& error) {
    // The cut is made at the first "#" wherever it stands, even inside an argument: "click
    // Main/a#b" is read as "click Main/a".
    if (auto hash = line.find('#'); hash != std::string_view::npos)
        line = line.substr(0, hash);
    std::vector<std::string> words = Words(line);
    // `error` stays empty here, which is how ParsePlayScript tells a line to skip from a bad one.
    // Every refusal below therefore has to set a message.
    if (words.empty())
        return std::nullopt;
    PlayAction action;
    action.line = number;
    const std::string& verb = words[0];
    // `count` leaves out the verb, so one argument means two words. Extra words are refused as
    // well as missing ones.
    auto expectArguments = [&](size_t count, const char* form) {
        if (words.size() == count + 1)
            return true;
        error = std::string("expected '") + form + "'";
        return false;
    };
    if (verb == "tap" || verb == "tap-marker") {
        if (!expectArguments(1, verb == "tap" ? "tap I" : "tap-marker I"))
            return std::nullopt;
        auto index = Number<int>(words[1]);
        if (!index) {
            error = "'" + words[1] + "' is not a bottle index";
            return std::nullopt;
        }
        action.kind = verb == "tap" ? PlayAction::Kind::Tap : PlayAction::Kind::TapMarker;
        action.index = *index;
    } else if (verb == "click") {
        if (!expectArguments(1, "click PAGE/PATH"))
            return std::nullopt;
        action.kind = PlayAction::Kind::Click;
        action.path = words[1];
    } else if (verb == "wait") {
        if (!expectArguments(1, "wait SECONDS"))
            return std::nullopt;
        auto seconds = Number<double>(words[1]);
        if (!seconds) {
            error = "'" + words[1] + "' is not a number of seconds";
            return std::nullopt;
        }
        // The limit itself is allowed: 86400 passes and 86401 does not.
        if (*seconds > kMaxWaitSeconds) {
            error = "'" + words[1] + "' is more than the longest wait, " +
                    engine::ShortestText(kMaxWaitSeconds) + " seconds";
            return std::nullopt;
        }
        action.kind = PlayAction::Kind::Wait;
        action.seconds = *seconds;
    } else if (verb == "frames") {
        if (!expectArguments(1, "frames N"))
            return std::nullopt;
        auto frames = Number<int>(words[1]);
        if (!frames) {
            error = "'" + words[1] + "' is not a number of frames";
            return std::nullopt;
        }
        action.kind = PlayAction::Kind::Frames;
        action.frames = *frames;
    } else if (verb == "ad") {
        // The quotes inside the text pair up with those expectArguments adds, giving: expected 'ad
        // reward' or 'ad close'.
        if (!expectArguments(1, "ad reward' or 'ad close"))
            return std::nullopt;
        if (words[1] == "reward") {
            action.kind = PlayAction::Kind::AdReward;
        } else if (words[1] == "close") {
            action.kind = PlayAction::Kind::AdClose;
        } else {
            error = "unknown advert action '" + words[1] + "'";
            return std::nullopt;
        }
    } else {
        error = "unknown action '" + verb + "'";
        return std::nullopt;
    }
    return action;
}

bool IsShowing(const engine::Canvas& canvas, const char* path) {
    const engine::Node* node = canvas.Find(path);
    return node && node->activeInHierarchy();
}

}  // namespace

std::string PlayScriptError::ToString() const {
    return line > 0 ? "line " + std::to_string(line) + ": " + message : message;
}

std::optional<std::vector<PlayAction>> ParsePlayScript(std::string_view text,
                                                       PlayScriptError* error) {
    // Editors on some systems start a UTF-8 file with a byte order mark.
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    std::vector<PlayAction> actions;
    int number = 0;
    while (!text.empty() || number == 0) {
        ++number;
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // Without a further line break the rest of the text is the last line, and clearing `text`
        // ends the loop after it.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        std::string message;
        if (auto action = ParseLine(line, number, message)) {
            actions.push_back(std::move(*action));
        } else if (!message.empty()) {
            if (error)
                *error = {number, message};
            return std::nullopt;
        }
    }
    return actions;
}

std::optional<std::vector<PlayAction>> LoadPlayScript(const std::filesystem::path& file,
                                                      PlayScriptError* error) {
    std::string reason;
    auto text = engine::ReadBoundedFile(file, kMaxPlayScriptBytes, &reason);
    if (!text) {
        if (error)
            *error = {0, "cannot read " + file.string() + ": " + reason};
        return std::nullopt;
    }
    return ParsePlayScript(*text, error);
}

std::optional<engine::Vec2> BottleScreenPoint(const engine::Canvas& canvas, int index,
                                              bool tapMarker, std::string* error) {
    auto fail = [&](std::string message) -> std::optional<engine::Vec2> {
        if (error)
            *error = std::move(message);
        return std::nullopt;
    };
    const auto& bottles = BottlesManager::bottleControllers();
    if (index < 0 || index >= int(bottles.size()))
        return fail("no bottle " + std::to_string(index) + " on the board (it holds " +
                    std::to_string(bottles.size()) + ")");
    const BottleController& bottle = *bottles[size_t(index)];
    engine::Vec2 world;
    if (tapMarker) {
        const engine::Node* marker = bottle.tapMarker();
        if (!marker || !marker->activeInHierarchy())
            return fail("bottle " + std::to_string(index) + " has no tap");
        world = marker->position().xy();
    } else {
        // The collider's centre is in the bottle's own space, so it is transformed to land on the
        // bottle where it stands now.
        world = bottle.TransformPoint(UITouchHandler::kBodyCollider.Center());
    }
    const engine::Camera* camera = engine::Camera::main();
    if (!camera)
        return fail("there is no main camera");
    engine::Vec2 fromBottom = camera->WorldToScreenPoint(world);
    // The camera counts y from the bottom and the canvas input from the top. On a screen 1920
    // pixels high, a point 500 above the bottom becomes y 1420.
    return engine::Vec2{fromBottom.x, canvas.screenSize().y - fromBottom.y};
}

// ----- runner -----

PlayScriptRunner::PlayScriptRunner(std::vector<PlayAction> actions, engine::Canvas& canvas)
    : m_actions(std::move(actions)), m_canvas(canvas) {}

// After a failure this does nothing more. If the failing action was not the last, finished() stays
// false, so a caller looping on it has to look at failure() too.
void PlayScriptRunner::BeforeFrame() {
    if (m_failure)
        return;
    if (StillWaiting())
        return;
    // Actions that set no wait, such as "wait 0" or "frames 0", let the next one run in the same
    // frame.
    while (m_next < m_actions.size() && !m_failure && !Waiting())
        Run(m_actions[m_next++]);
}

bool PlayScriptRunner::StillWaiting() {
    // The count drops at the start of the following frames: "frames 3" leaves 2, then 1, then 0,
    // and the next action runs on the third call after it.
    if (m_framesLeft > 0) {
        --m_framesLeft;
        if (m_framesLeft > 0)
            return true;
    }
    if (m_waitUntil >= 0) {
        if (engine::Time::realtimeSinceStartup() + kWaitTolerance < m_waitUntil)
            return true;
        m_waitUntil = -1;
    }
    // A successful try clicks the button and sets a one-frame wait, so Waiting() is asked again
    // afterwards instead of assuming the way is free.
    if (m_awaitingReward)
        TryReward();
    return Waiting();
}

void PlayScriptRunner::Fail(const PlayAction& action, std::string message) {
    m_failure = PlayScriptError{action.line, std::move(message)};
}

void PlayScriptRunner::Click(const PlayAction& action, const std::string& path) {
    engine::ClickResult result = engine::ClickByPath(m_canvas, path);
    if (!result)
        return Fail(action, "cannot click " + path + ": " + result.error);
    // Only a click that went through holds the script for a frame; a refused one has already set
    // the failure.
    m_framesLeft = 1;
}

void PlayScriptRunner::Run(const PlayAction& action) {
    switch (action.kind) {
        case PlayAction::Kind::Tap:
        case PlayAction::Kind::TapMarker: {
            std::string error;
            auto point = BottleScreenPoint(m_canvas, action.index,
                                           action.kind == PlayAction::Kind::TapMarker, &error);
            if (!point)
                return Fail(action, error);
            m_canvas.input().Tap(*point);
            m_framesLeft = 1;
            break;
        }
        case PlayAction::Kind::Click:
            Click(action, action.path);
            break;
        case PlayAction::Kind::Wait:
            if (action.seconds > 0)
                m_waitUntil = engine::Time::realtimeSinceStartup() + action.seconds;
            break;
        case PlayAction::Kind::Frames:
            m_framesLeft = action.frames;
            break;
        case PlayAction::Kind::AdReward:
            if (!IsShowing(m_canvas, kRewardPanel))
                return Fail(action, "no rewarded test advert is showing");
            // The first try is made at once, as the button may already be on. Later ones come from
            // StillWaiting, when this action is no longer at hand, so its line is kept for the
            // messages.
            m_awaitingReward = true;
            m_rewardLine = action.line;
            m_rewardDeadline = engine::Time::realtimeSinceStartup() + kAdvertTimeoutSeconds;
            TryReward();
            break;
        case PlayAction::Kind::AdClose:
            // With both panels up, the rewarded one is closed first.
            if (IsShowing(m_canvas, kRewardPanel)) {
                Click(action, kRewardClose);
            } else if (IsShowing(m_canvas, kInterstitialPanel)) {
                Click(action, kInterstitialClose);
            } else {
                Fail(action, "no test advert is showing");
            }
            break;
    }
}

// The reward button comes on when the test video's countdown ends.
void PlayScriptRunner::TryReward() {
    PlayAction action;
    action.line = m_rewardLine;
    auto* button = m_canvas.FindAs<engine::Button>(kRewardButton);
    if (!button || !IsShowing(m_canvas, kRewardPanel)) {
        m_awaitingReward = false;
        return Fail(action, "the rewarded test advert went away before it paid");
    }
    if (!button->IsInteractable()) {
        // The deadline counts only while the button is off. A button found on is clicked even if
        // the time has just run out.
        if (engine::Time::realtimeSinceStartup() > m_rewardDeadline) {
            m_awaitingReward = false;
            Fail(action, "the rewarded test advert's button did not come on");
        }
        return;
    }
    // Cleared before the click, so that only the click's one-frame wait remains; left set, the
    // next frame would try for the reward again.
    m_awaitingReward = false;
    Click(action, kRewardButton);
}

}  // namespace decant
