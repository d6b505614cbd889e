#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/backend.h"
#include "engine/math.h"
#include "engine/node.h"
#include "engine/ui/widget.h"

namespace engine {

class Canvas;

// Routes one pointer (a mouse, or the first finger) through a canvas. Points are screen pixels
// with the origin at the top-left, as the window delivers them.
//
// A press goes to the topmost raycast target under it: pages are searched from the last drawn
// down, and inside a page later children before earlier ones, children before their parent.
// Inactive subtrees, subtrees of a canvas group that does not block raycasts, and children
// clipped away by a scroll view are skipped. The widget hit takes the press even when nothing
// above it acts on it (a panel, a disabled button): the press stops there. From the widget hit
// upwards, the first widget that handles presses gets down / up / click, the first that handles
// drags gets the drag. Once the pointer moves past the drag threshold a drag starts; a drag taken
// by another widget (a scroll view under a button) cancels the click. A click is down and up on the
// same press target; with no drag taker, sliding off and back onto a button still clicks it.
//
// Only a press that no widget takes reaches the world receiver.
class InputRouter {
public:
    // The default drag threshold, in canvas units.
    static constexpr float kDefaultDragThreshold = 20;

    explicit InputRouter(Canvas& canvas);

    void PointerDown(Vec2 screen);
    void PointerMove(Vec2 screen);
    void PointerUp(Vec2 screen);
    // Ends a press without a click (the app lost focus, the pointer left the window).
    void Cancel();
    // The pointer events of the platform (App::SetPointerHandler); other kinds are ignored.
    void HandleEvent(const PlatformEvent& event);
    // Down and up at one point.
    void Tap(Vec2 screen);
    // A wheel turned over a point: the first widget from the one hit upwards that scrolls takes
    // it (a list under its items' buttons); the world never gets it.
    void Scroll(Vec2 screen, Vec2 wheel);
    bool pointerHeld() const { return m_held; }

    // The topmost raycast target under a screen point; null when the point reaches the world.
    Widget* Raycast(Vec2 screen) const;

    // Receives the presses no widget takes. The point is in screen pixels with the origin at the
    // bottom-left, ready for Camera::ScreenToWorldPoint.
    using WorldReceiver = std::function<void(Vec2 cameraScreenPoint)>;
    void SetWorldReceiver(WorldReceiver receiver) { m_worldReceiver = std::move(receiver); }

    // Sees every pointer call that acts as it arrives, whoever makes it (the window, a script,
    // the bot): what a recording of the run keeps. Moves, releases and cancels with no press
    // held do nothing and are not seen.
    enum class Call { Down, Move, Up, Cancel };
    using Observer = std::function<void(Call call, Vec2 screen)>;
    void SetObserver(Observer observer) { m_observer = std::move(observer); }

    float dragThreshold() const { return m_dragThreshold; }
    void SetDragThreshold(float canvasUnits) { m_dragThreshold = canvasUnits; }

private:
    struct Press {
        Node::Handle pressTarget;
        Node::Handle dragTarget;
        Vec2 pressScreen;
        bool dragging = false;
    };

    PointerEvent MakeEvent(Vec2 screen) const;
    Widget* PressHandlerAt(Vec2 screen) const;
    void Release(Vec2 screen, bool click);

    Canvas& m_canvas;
    WorldReceiver m_worldReceiver;
    Observer m_observer;
    float m_dragThreshold = kDefaultDragThreshold;
    bool m_held = false;
    Press m_press;
};

// The world point under a receiver's screen point (bottom-left origin) through Camera::main();
// nullopt without a main camera.
std::optional<Vec2> MainCameraWorldPoint(Vec2 cameraScreenPoint);

// The outcome of clicking a widget by name.
struct ClickResult {
    bool ok = false;
    // Whether the widget would act on the click (false: a disabled control swallowed it).
    bool interactable = false;
    std::string error;
    explicit operator bool() const { return ok; }
};

// Clicks the widget at `path` below the canvas ("Main/btnUndo", "Shop/contentFields/2/btnGet")
// through the same route a finger takes: down and up at its centre. Fails, touching nothing, when
// the widget is missing, inactive, without area, clipped away or covered by another widget.
ClickResult ClickByPath(Canvas& canvas, std::string_view path);
ClickResult ClickWidget(Widget& widget);

// A widget that ClickByPath can click now: its path and whether the click would act (false for
// a locked button, which answers with a refusal).
struct ClickablePath {
    std::string path;
    bool interactable = false;
};
// Every control a tap at its centre would press, in drawing order (bottom first): the paths a
// script's `click` takes.
std::vector<ClickablePath> ClickablePaths(Canvas& canvas);

}  // namespace engine
