/*
 * Turns pointer input in screen pixels into widget callbacks, and lets code find and click widgets
 * by the same route. A press raycasts for the topmost widget, then climbs its parents for the
 * nearest press and drag handlers, which m_press keeps as handles. Moves may turn the press into a
 * drag; the release sends the up, then a click if the pointer still finds the press target.
 * Without a press held, moves, ups and cancels do nothing. The click functions probe a widget's
 * centre first and explain a failure in words.
 */
#include "engine/ui/input.h"

#include <cmath>

#include "engine/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"

namespace engine {

namespace {

// Searches depth first, the last child before its earlier siblings and children before their
// parent, the reverse of drawing order, so the first hit is the one on top.
Widget* RaycastNode(const Node& node, Vec2 screen) {
    if (!node.activeInHierarchy())
        return nullptr;
    auto* widget = dynamic_cast<const Widget*>(&node);
    if (auto* group = dynamic_cast<const CanvasGroup*>(&node); group && !group->blocksRaycasts()) {
        return nullptr;
    }
    // Only a clipping widget hides children at points outside its own rect; under any other, a
    // child that sticks out can still be hit.
    bool childrenReachable =
        !(widget && widget->ClipsChildren() && !widget->ContainsScreenPoint(screen));
    if (childrenReachable) {
        auto& children = node.children();
        for (size_t i = children.size(); i-- > 0;) {
            if (Widget* hit = RaycastNode(*children[i], screen))
                return hit;
        }
    }
    if (widget && widget->raycastTarget() && widget->ContainsScreenPoint(screen)) {
        return const_cast<Widget*>(widget);
    }
    return nullptr;
}

// The first widget from `from` up to the canvas that satisfies `handles`.
template <class Pred>
Widget* FindHandler(Widget* from, const Canvas& canvas, Pred handles) {
    // The canvas itself is tested before the climb stops, so it can be a handler too, but nothing
    // above it can.
    for (Node* n = from; n; n = n->parent()) {
        if (auto* w = dynamic_cast<Widget*>(n); w && handles(*w))
            return w;
        if (n == &canvas)
            break;
    }
    return nullptr;
}

Widget* PressHandler(Widget* from, const Canvas& canvas) {
    return FindHandler(from, canvas, [](const Widget& w) { return w.HandlesPress(); });
}

Widget* DragHandler(Widget* from, const Canvas& canvas) {
    return FindHandler(from, canvas, [](const Widget& w) { return w.HandlesDrag(); });
}

// A handle's widget while it can still receive events.
Widget* Live(const Node::Handle& handle) {
    auto* w = handle.GetAs<Widget>();
    return w && w->activeInHierarchy() ? w : nullptr;
}

bool IsInSubtree(const Node* node, const Node* root) {
    for (; node; node = node->parent()) {
        if (node == root)
            return true;
    }
    return false;
}

// The canvas's own name is left out, so the path can be given back to canvas.Find.
std::string RelativePath(const Node& node, const Canvas& canvas) {
    std::string path = node.name();
    for (Node* p = node.parent(); p && p != &canvas; p = p->parent())
        path = p->name() + "/" + path;
    return path;
}

}  // namespace

InputRouter::InputRouter(Canvas& canvas) : m_canvas(canvas) {}

PointerEvent InputRouter::MakeEvent(Vec2 screen) const {
    return {screen, m_press.pressScreen, m_canvas.ScreenToCanvas(screen)};
}

Widget* InputRouter::Raycast(Vec2 screen) const {
    // Hit tests read widget positions, so pending layout is settled first. PressHandlerAt skips
    // this step, and its callers refresh before using it.
    m_canvas.RefreshLayout();
    return RaycastNode(m_canvas, screen);
}

Widget* InputRouter::PressHandlerAt(Vec2 screen) const {
    Widget* hit = RaycastNode(m_canvas, screen);
    return hit ? PressHandler(hit, m_canvas) : nullptr;
}

void InputRouter::PointerDown(Vec2 screen) {
    if (m_observer)
        m_observer(Call::Down, screen);
    // A second down without an up ends the old press first, with an up but no click, so its target
    // is not left pressed.
    if (m_held)
        Release(m_press.pressScreen, false);
    Widget* hit = Raycast(screen);
    if (!hit) {
        // Nothing in the UI was hit. The receiver gets y counted from the bottom: 100 on a 1920
        // pixel high screen becomes 1820. No press starts, so the moves and the up that follow are
        // ignored.
        if (m_worldReceiver)
            m_worldReceiver({screen.x, m_canvas.screenSize().y - screen.y});
        return;
    }
    m_held = true;
    m_press = {};
    // Must be set before MakeEvent, which copies the press position out of m_press.
    m_press.pressScreen = screen;
    Widget* press = PressHandler(hit, m_canvas);
    Widget* drag = DragHandler(hit, m_canvas);
    m_press.pressTarget = Node::Handle(press);
    m_press.dragTarget = Node::Handle(drag);
    PointerEvent event = MakeEvent(screen);
    if (drag)
        drag->OnInitializePotentialDrag(event);
    // Looked up again through the handle, because the drag callback just above may have switched
    // the press target off.
    if (Widget* p = Live(m_press.pressTarget))
        p->OnPointerDown(event);
}

void InputRouter::PointerMove(Vec2 screen) {
    // Only calls that act are seen: a window's hover moves would fill a recording.
    if (!m_held)
        return;
    if (m_observer)
        m_observer(Call::Move, screen);
    PointerEvent event = MakeEvent(screen);
    if (!m_press.dragging) {
        Vec2 moved = screen - m_press.pressScreen;
        // The threshold is in canvas units: 10 at a scale of 0.5 means more than 5 screen pixels.
        if (moved.Length() > m_dragThreshold * m_canvas.ScaleFactor()) {
            m_press.dragging = true;
            Widget* drag = Live(m_press.dragTarget);
            if (drag)
                drag->OnBeginDrag(event);
            Widget* press = Live(m_press.pressTarget);
            // When another widget takes the drag, such as a list around a button, the button gets
            // its up now and is forgotten, so the release cannot click it. A widget that handles
            // both keeps its press and may still be clicked.
            if (drag && press && press != drag) {
                press->OnPointerUp(event);
                m_press.pressTarget = {};
            }
        }
    }
    // The move that crosses the threshold sends OnDrag as well, straight after OnBeginDrag.
    if (m_press.dragging) {
        if (Widget* drag = Live(m_press.dragTarget))
            drag->OnDrag(event);
    }
    if (Widget* press = Live(m_press.pressTarget); press && press != Live(m_press.dragTarget)) {
        m_canvas.RefreshLayout();
        // Compares press handlers, not raw hits, so sliding onto a button's label still counts as
        // inside the button.
        press->OnPointerHover(PressHandlerAt(screen) == press);
    }
}

void InputRouter::PointerUp(Vec2 screen) {
    if (!m_held)
        return;
    if (m_observer)
        m_observer(Call::Up, screen);
    Release(screen, true);
}

void InputRouter::Cancel() {
    if (!m_held)
        return;
    if (m_observer)
        m_observer(Call::Cancel, Vec2{});
    Release(m_press.pressScreen, false);
}

void InputRouter::Release(Vec2 screen, bool click) {
    // The press is copied and cleared before any callback runs, so a handler that starts or
    // cancels a press finds the router idle. The event is built by hand because MakeEvent would
    // read the cleared press.
    Press press = m_press;
    m_held = false;
    m_press = {};
    PointerEvent event{screen, press.pressScreen, m_canvas.ScreenToCanvas(screen)};
    if (Widget* target = Live(press.pressTarget)) {
        target->OnPointerUp(event);
        // The handlers of the up may have closed the page: look again.
        if (click && Live(press.pressTarget) == target) {
            m_canvas.RefreshLayout();
            if (PressHandlerAt(screen) == target)
                target->OnPointerClick(event);
        }
    }
    // The drag ends after the up and any click, and on a cancel too, so a live drag target that
    // saw OnBeginDrag also sees OnEndDrag.
    if (press.dragging) {
        if (Widget* drag = Live(press.dragTarget))
            drag->OnEndDrag(event);
    }
}

void InputRouter::HandleEvent(const PlatformEvent& event) {
    switch (event.kind) {
        case PlatformEvent::Kind::PointerDown:
            PointerDown(event.point);
            break;
        case PlatformEvent::Kind::PointerMove:
            PointerMove(event.point);
            break;
        case PlatformEvent::Kind::PointerUp:
            PointerUp(event.point);
            break;
        case PlatformEvent::Kind::Scroll:
            Scroll(event.point, event.size);
            break;
        default:
            break;
    }
}

// Needs no held press and leaves a current one alone; the nearest ancestor of the hit that handles
// scrolling takes the wheel.
void InputRouter::Scroll(Vec2 screen, Vec2 wheel) {
    Widget* hit = Raycast(screen);
    Widget* taker =
        hit ? FindHandler(hit, m_canvas, [](const Widget& w) { return w.HandlesScroll(); })
            : nullptr;
    if (taker)
        taker->OnScroll(wheel);
}

void InputRouter::Tap(Vec2 screen) {
    PointerDown(screen);
    PointerUp(screen);
}

std::optional<Vec2> MainCameraWorldPoint(Vec2 cameraScreenPoint) {
    Camera* camera = Camera::main();
    if (!camera)
        return std::nullopt;
    return camera->ScreenToWorldPoint(cameraScreenPoint);
}

namespace {

// Everything ClickWidget checks before it taps: on success `centre` is where the tap would land.
ClickResult ProbeClick(Widget& widget, Vec2& centreOut) {
    ClickResult result;
    Canvas* canvas = widget.canvas();
    if (!canvas || canvas == &widget) {
        result.error = "'" + widget.Path() + "' is not a widget inside a canvas";
        return result;
    }
    std::string path = RelativePath(widget, *canvas);
    if (!widget.activeInHierarchy()) {
        std::string inactive = path;
        for (Node* n = &widget; n && n != canvas; n = n->parent()) {
            // Each inactive ancestor overwrites the last, so the outermost is named: with both
            // 'page' and 'page/panel' off, the message blames 'page'.
            if (!n->activeSelf())
                inactive = RelativePath(*n, *canvas);
        }
        result.error = "'" + path + "' is inactive ('" + inactive + "' is switched off)";
        if (!canvas->activeInHierarchy())
            result.error = "'" + path + "' is in an inactive canvas";
        return result;
    }
    canvas->RefreshLayout();
    auto toScreen = widget.LocalToScreen();
    Rect local = widget.localRect();
    // The determinant is the area scale, negative because screen y runs down, hence fabs. At a
    // scale of 0.5 it is -0.25, so 200 x 100 units cover 5000 pixels. A missing matrix counts as 0
    // and returns below, before toScreen is dereferenced.
    float area = toScreen ? std::fabs(toScreen->a * toScreen->d - toScreen->b * toScreen->c) : 0;
    if (area * local.w * local.h <= 0) {
        result.error = "'" + path + "' has no area on screen";
        return result;
    }
    Vec2 centre = toScreen->Apply(local.Center());
    // Checked before the raycast, so a scrolled-out list entry is reported as such and not as
    // covered by whatever lies at that point.
    for (Node* n = widget.parent(); n && n != canvas; n = n->parent()) {
        auto* w = dynamic_cast<Widget*>(n);
        if (w && w->ClipsChildren() && !w->ContainsScreenPoint(centre)) {
            result.error =
                "'" + path + "' is scrolled out of view in '" + RelativePath(*w, *canvas) + "'";
            return result;
        }
    }
    Widget* hit = canvas->input().Raycast(centre);
    if (!hit) {
        result.error = "'" + path + "' takes no pointer (no raycast target at its centre)";
        return result;
    }
    Widget* handler = PressHandler(&widget, *canvas);
    // A hit on a descendant counts, and so does one that leads to the same press handler: a label
    // that takes no pointer passes when the button behind it is hit.
    bool reaches = IsInSubtree(hit, &widget) || (handler && PressHandler(hit, *canvas) == handler);
    if (!reaches) {
        result.error = "'" + path + "' is covered by '" + RelativePath(*hit, *canvas) + "'";
        return result;
    }
    // A disabled control does not fail the probe; it still gets the tap and can answer with its
    // refusal.
    result.interactable = handler && handler->IsInteractable();
    centreOut = centre;
    result.ok = true;
    return result;
}

// Testing activeSelf is enough, as the walk never enters an inactive node. Parents are listed
// before their children, which gives drawing order.
void CollectClickable(Node& node, Canvas& canvas, std::vector<ClickablePath>& out) {
    if (!node.activeSelf())
        return;
    if (auto* widget = dynamic_cast<Widget*>(&node); widget && widget != &canvas) {
        Vec2 centre;
        if (widget->HandlesPress() && ProbeClick(*widget, centre)) {
            Widget* hit = canvas.input().Raycast(centre);
            // ProbeClick also accepts a hit on a nested control. Here the hit must lead to this
            // very widget, or an outer control would be listed where its inner one takes the tap.
            if (hit && PressHandler(hit, canvas) == widget)
                out.push_back({RelativePath(*widget, canvas), widget->IsInteractable()});
        }
    }
    for (auto& child : node.children())
        CollectClickable(*child, canvas, out);
}

}  // namespace

ClickResult ClickWidget(Widget& widget) {
    Vec2 centre;
    ClickResult result = ProbeClick(widget, centre);
    // Probed before the tap, so the result describes the widget as it was before its handlers ran.
    if (result)
        widget.canvas()->input().Tap(centre);
    return result;
}

std::vector<ClickablePath> ClickablePaths(Canvas& canvas) {
    std::vector<ClickablePath> paths;
    canvas.RefreshLayout();
    CollectClickable(canvas, canvas, paths);
    return paths;
}

ClickResult ClickByPath(Canvas& canvas, std::string_view path) {
    Node* node = canvas.Find(path);
    if (!node) {
        // Name the first step that is missing, so a typo or an unbuilt list shows at once.
        std::string_view rest = path;
        const Node* current = &canvas;
        std::string found;
        // Walks the path one step at a time, with `found` holding the part that exists. For
        // 'menu/shop/buy' where 'menu' has no 'shop', the error says nothing named 'shop' is under
        // 'menu'; if the first step is missing, the canvas's name stands there.
        while (!rest.empty()) {
            size_t slash = rest.find('/');
            std::string_view part = rest.substr(0, slash);
            rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
            if (part.empty())
                continue;
            const Node* next = current->Find(part);
            if (!next) {
                ClickResult result;
                result.error = "no widget '" + std::string(path) + "': nothing named '" +
                               std::string(part) + "' under '" +
                               (found.empty() ? canvas.name() : found) + "'";
                return result;
            }
            found += (found.empty() ? "" : "/") + std::string(part);
            current = next;
        }
    }
    auto* widget = dynamic_cast<Widget*>(node);
    if (!widget) {
        ClickResult result;
        result.error = "'" + std::string(path) + "' is not a widget";
        return result;
    }
    return ClickWidget(*widget);
}

}  // namespace engine
