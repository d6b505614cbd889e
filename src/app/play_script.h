#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"

namespace engine {
class Canvas;
}

namespace decant {

// A script of player actions, one a line, run through the real input path:
//   tap I            a press on bottle I's body (board order, from 0)
//   tap-marker I     a press on bottle I's tap
//   click PAGE/PATH  the widget at that path below the canvas ("Main/btnUndo")
//   wait SECONDS     real time passes (frames keep running)
//   frames N         N frames pass
//   ad reward        the test rewarded advert pays (waiting out its countdown)
//   ad close         the test advert on screen is closed without paying
// Blank lines are skipped; "#" starts a comment.
struct PlayAction {
    enum class Kind { Tap, TapMarker, Click, Wait, Frames, AdReward, AdClose };
    Kind kind = Kind::Frames;
    int line = 0;        // 1-based, for messages
    int index = 0;       // bottle of Tap / TapMarker
    int frames = 0;      // Frames
    double seconds = 0;  // Wait
    std::string path;    // Click
};

struct PlayScriptError {
    int line = 0;
    std::string message;
    // "line 3: unknown action 'jump'"
    std::string ToString() const;
};

// Parses the whole text; nullopt (with the first bad line in `error`) when a line is not an
// action.
std::optional<std::vector<PlayAction>> ParsePlayScript(std::string_view text,
                                                       PlayScriptError* error);
// A script is typed by hand or written by a test: a megabyte is far more than any. Only a regular
// file is read (not a folder, a pipe or /dev/zero), and never past the limit.
inline constexpr std::uintmax_t kMaxPlayScriptBytes = 1 << 20;
// A script's longest wait: a day of game time, as a frames line is bounded by its int (a wait of
// 1e308 seconds once ran for ever).
inline constexpr double kMaxWaitSeconds = 86400;
std::optional<std::vector<PlayAction>> LoadPlayScript(const std::filesystem::path& file,
                                                      PlayScriptError* error);

// The screen pixel (origin top-left) of bottle `index`'s body centre or tap; nullopt with the
// reason when there is no such bottle or tap, or no main camera.
std::optional<engine::Vec2> BottleScreenPoint(const engine::Canvas& canvas, int index,
                                              bool tapMarker, std::string* error);

// Plays a parsed script, one step per frame: BeforeFrame runs (before the frame's logic) the
// actions that are due, until one has to wait for frames. Each input action takes a frame of its
// own, so what it started is under way before the next one.
class PlayScriptRunner {
public:
    // Longest the runner waits for a test advert's reward button to come on.
    static constexpr double kAdvertTimeoutSeconds = 10;

    PlayScriptRunner(std::vector<PlayAction> actions, engine::Canvas& canvas);

    void BeforeFrame();
    // Every action has run (and the frame of the last one has passed).
    bool finished() const { return m_next >= m_actions.size() && !Waiting(); }
    const std::optional<PlayScriptError>& failure() const { return m_failure; }

private:
    bool Waiting() const { return m_framesLeft > 0 || m_waitUntil >= 0 || m_awaitingReward; }
    bool StillWaiting();
    void Run(const PlayAction& action);
    void Fail(const PlayAction& action, std::string message);
    void Click(const PlayAction& action, const std::string& path);
    void TryReward();

    std::vector<PlayAction> m_actions;
    engine::Canvas& m_canvas;
    size_t m_next = 0;
    int m_framesLeft = 0;
    double m_waitUntil = -1;  // real time the current wait ends at
    bool m_awaitingReward = false;
    double m_rewardDeadline = 0;
    int m_rewardLine = 0;
    std::optional<PlayScriptError> m_failure;
};

}  // namespace decant
