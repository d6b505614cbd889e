/*
 * Turns key and gamepad commands into taps and clicks on the canvas, around one focus kept as a
 * bottle index or a widget handle. What can be reached is not cached: each move or press rebuilds
 * the list with Stops() and looks the focus up with Matches(), and a focus no longer found is
 * placed anew by FocusFirst(). The ring, the bottle numbers and the key help are children of the
 * canvas, held by handles because the canvas may go first. Pointer events pass through OnPointer()
 * before the canvas's input router sees them.
 */
#include "app/keyboard_play.h"

#include <algorithm>
#include <cmath>

#include "app/bottle_numbers.h"
#include "app/play_script.h"
#include "board/bottle_controller.h"
#include "board/bottles_manager.h"
#include "engine/app.h"
#include "engine/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/focus_navigation.h"
#include "engine/ui/focus_ring.h"
#include "engine/ui/input.h"
#include "ui/ui_controller.h"
#include "ui/ui_touch_handler.h"

namespace decant {

namespace {

// A bottle's body on the screen (pixels, y down); nullopt without a camera.
std::optional<engine::Rect> BottleScreenRect(const engine::Canvas& canvas, int index) {
    const auto& bottles = BottlesManager::bottleControllers();
    const engine::Camera* camera = engine::Camera::main();
    if (!camera || index < 0 || index >= int(bottles.size()))
        return std::nullopt;
    const BottleController& bottle = *bottles[size_t(index)];
    const engine::Rect body = UITouchHandler::kBodyCollider;
    // The bounds start inside out, so the first corner sets all four. All corners are projected
    // because a tilted bottle can have its extremes at any of them.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (engine::Vec2 corner : {engine::Vec2{body.x, body.y},
                                {body.x + body.w, body.y},
                                {body.x, body.y + body.h},
                                {body.x + body.w, body.y + body.h}}) {
        engine::Vec2 p = camera->WorldToScreenPoint(bottle.TransformPoint(corner));
        // The camera's y runs up and the canvas's runs down: on a screen 800 high, a projected y
        // of 100 becomes 700.
        p.y = canvas.screenSize().y - p.y;
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    return engine::Rect{x0, y0, x1 - x0, y1 - y0};
}

// A close button is known by its name alone, so renaming the widget takes it out of the back key's
// reach.
bool IsCloseButton(const engine::Widget& widget) {
    return std::any_of(std::begin(KeyboardPlay::kCloseNames), std::end(KeyboardPlay::kCloseNames),
                       [&](const char* name) { return widget.name() == name; });
}

}  // namespace

// The ring and the numbers ask this object for their rectangles through callbacks that capture
// `this`, so they must not outlive it: the destructor takes them off the canvas.
KeyboardPlay::KeyboardPlay(engine::Canvas& canvas) : m_canvas(canvas), m_table(LoadKeyHelp()) {
    auto* ring = m_canvas.AddChild<engine::FocusRing>(
        [this] { return m_ringShown && !helpShowing() ? FocusRect() : std::nullopt; });
    m_ring = ring->handle();
    auto* numbers = m_canvas.AddChild<BottleNumbers>([this] { return NumberedBottles(); });
    m_numbers = numbers->handle();
    RaiseOverlays();
}

std::vector<std::optional<engine::Rect>> KeyboardPlay::NumberedBottles() const {
    std::vector<std::optional<engine::Rect>> rects;
    if (!m_ringShown || helpShowing() || !UIController::IsOpened(UIPageId::Main))
        return rects;
    const int count = int(BottlesManager::bottleControllers().size());
    // One entry per bottle, empty for a covered one, so that position i stays bottle i: with the
    // second of three covered, the result is rectangle, nothing, rectangle. Leaving it out would
    // shift the later numbers.
    for (int i = 0; i < count; ++i) {
        const auto point = BottleScreenPoint(m_canvas, i, false, nullptr);
        if (point && !m_canvas.input().Raycast(*point))
            rects.push_back(BottleScreenRect(m_canvas, i));
        else
            rects.push_back(std::nullopt);
    }
    return rects;
}

KeyboardPlay::~KeyboardPlay() {
    // The canvas may already be gone with the game; the handles know.
    for (engine::Node* node : {m_ring.Get(), m_numbers.Get()}) {
        if (node && node->parent())
            node->parent()->RemoveChild(node);
    }
    if (engine::Node* help = m_help.Get(); help && help->parent())
        help->parent()->RemoveChild(help);
}

// Bottles come first, by index, then the controls in drawing order; FocusFirst() relies on both.
// The control pointers are good only while the list is in use, so FocusOn() stores a handle
// instead.
std::vector<KeyboardPlay::Stop> KeyboardPlay::Stops() const {
    std::vector<Stop> stops;
    // The board takes taps only under the level page (the start page shows it as a backdrop).
    const int count = UIController::IsOpened(UIPageId::Main)
                          ? int(BottlesManager::bottleControllers().size())
                          : 0;
    for (int i = 0; i < count; ++i) {
        const auto point = BottleScreenPoint(m_canvas, i, false, nullptr);
        const auto rect = BottleScreenRect(m_canvas, i);
        // A page over the board (or the key help) takes the tap: the bottle is out of reach.
        if (point && rect && !m_canvas.input().Raycast(*point))
            stops.push_back({i, nullptr, *rect});
    }
    for (engine::Widget* control : engine::FocusableControls(m_canvas)) {
        if (auto rect = control->ScreenRect())
            stops.push_back({-1, control, *rect});
    }
    return stops;
}

// Every control stop has a non-null control, so a handle whose widget is gone matches nothing and
// the focus counts as lost.
bool KeyboardPlay::Matches(const Stop& stop) const {
    return stop.bottle >= 0 ? stop.bottle == m_bottle
                            : (m_bottle < 0 && stop.control == m_control.Get());
}

// Both fields are written each time, so a bottle and a control never hold the focus together.
void KeyboardPlay::FocusOn(const Stop& stop) {
    m_bottle = stop.bottle;
    m_control = stop.control ? stop.control->handle() : engine::Node::Handle{};
}

std::optional<int> KeyboardPlay::focusedBottle() const {
    if (m_bottle < 0)
        return std::nullopt;
    return m_bottle;
}

engine::Widget* KeyboardPlay::focusedControl() const {
    return m_bottle < 0 ? dynamic_cast<engine::Widget*>(m_control.Get()) : nullptr;
}

std::optional<engine::Rect> KeyboardPlay::FocusRect() const {
    // Asked at every drawing: a bottle's check is short, a control's walks the pages.
    if (m_bottle >= 0) {
        // The same conditions as for a bottle in Stops(); if they differed, the ring could mark a
        // bottle that Activate() does not find. A covered bottle keeps its index, so the ring
        // comes back once the page has gone.
        const auto point = BottleScreenPoint(m_canvas, m_bottle, false, nullptr);
        if (!UIController::IsOpened(UIPageId::Main) || !point || m_canvas.input().Raycast(*point))
            return std::nullopt;
        return BottleScreenRect(m_canvas, m_bottle);
    }
    for (const Stop& stop : Stops()) {
        if (Matches(stop))
            return stop.rect;
    }
    return std::nullopt;
}

void KeyboardPlay::FocusFirst(const std::vector<Stop>& stops) {
    if (stops.empty()) {
        m_bottle = -1;
        m_control = {};
        return;
    }
    // The controls come in drawing order: the last one's page is the one on top.
    const Stop* top = nullptr;
    for (const Stop& stop : stops) {
        if (stop.control)
            top = &stop;
    }
    // Bottles lead the list, so the first stop tells whether any bottle can be reached.
    const bool boardOpen = stops.front().bottle >= 0;
    if (top && !boardOpen) {
        // Climbs to the canvas's direct child; two controls share a page when they end at the same
        // node.
        auto pageOf = [&](const engine::Node* node) {
            while (node->parent() && node->parent() != &m_canvas)
                node = node->parent();
            return node;
        };
        const engine::Node* page = pageOf(top->control);
        // The first match in drawing order wins; the order of the names in kFirstFocusNames gives
        // no priority.
        for (const Stop& stop : stops) {
            if (stop.control && pageOf(stop.control) == page &&
                std::any_of(std::begin(kFirstFocusNames), std::end(kFirstFocusNames),
                            [&](const char* name) { return stop.control->name() == name; })) {
                FocusOn(stop);
                return;
            }
        }
        for (const Stop& stop : stops) {
            if (stop.control && pageOf(stop.control) == page) {
                FocusOn(stop);
                return;
            }
        }
    }
    // A bottle is in front here: without one, `top` is set and the loop above stops at `top` at
    // the latest.
    FocusOn(stops.front());
}

void KeyboardPlay::Move(engine::InputCommand direction) {
    const std::vector<Stop> stops = Stops();
    auto current =
        std::find_if(stops.begin(), stops.end(), [&](const Stop& s) { return Matches(s); });
    // With no valid focus the key only places it; the next one moves it.
    if (current == stops.end())
        return FocusFirst(stops);
    // Built in step with `stops`, the current one included, so the index picked here is also an
    // index into `stops`.
    std::vector<engine::Rect> rects;
    for (const Stop& stop : stops)
        rects.push_back(stop.rect);
    if (auto next = engine::PickInDirection(current->rect, rects, direction))
        FocusOn(stops[*next]);
}

void KeyboardPlay::Cycle(int step) {
    std::vector<Stop> stops = Stops();
    // The board is one stop of the cycle: the bottle last focused, else the first.
    std::vector<Stop> cycle;
    bool boardAdded = false;
    for (const Stop& stop : stops) {
        if (stop.bottle < 0) {
            cycle.push_back(stop);
        } else if (!boardAdded) {
            boardAdded = true;
            auto last = std::find_if(stops.begin(), stops.end(),
                                     [&](const Stop& s) { return s.bottle >= 0 && Matches(s); });
            cycle.insert(cycle.begin(), last != stops.end() ? *last : stop);
        }
    }
    // Any focused bottle counts as standing on the board's single stop, whichever bottle
    // represents it in the cycle.
    auto current = std::find_if(cycle.begin(), cycle.end(), [&](const Stop& s) {
        return s.bottle >= 0 ? m_bottle >= 0 : Matches(s);
    });
    if (current == cycle.end())
        return FocusFirst(stops);
    const int n = int(cycle.size());
    const int at = int(current - cycle.begin());
    // The second `+ n` and `%` are for the step back, as C++ leaves a negative remainder: from 0
    // of 4, -1 % 4 is -1, and (-1 + 4) % 4 gives 3. `n` is at least 1, since `current` was found.
    FocusOn(cycle[size_t(((at + step) % n + n) % n)]);
}

void KeyboardPlay::Activate(bool alternate) {
    const std::vector<Stop> stops = Stops();
    auto current =
        std::find_if(stops.begin(), stops.end(), [&](const Stop& s) { return Matches(s); });
    // A press without a valid focus shows where it lands and activates nothing.
    if (current == stops.end())
        return FocusFirst(stops);
    if (current->control) {
        if (!alternate)
            (void)engine::ClickWidget(*current->control);
        return;
    }
    // The tap goes to a point on the screen; `alternate` only chooses which point of the bottle.
    if (auto point = BottleScreenPoint(m_canvas, current->bottle, alternate, nullptr))
        m_canvas.input().Tap(*point);
}

void KeyboardPlay::TapDigit(int digit) {
    const int count = int(BottlesManager::bottleControllers().size());
    // Digit 1 gives index 0, 9 gives 8 and 0 gives 9. On a board of 12 every digit is ignored, not
    // just those past the tenth bottle; on a board of 6, digit 7 gives index 6 and is refused.
    const int index = digit == 0 ? 9 : digit - 1;
    if (count > kMaxDigitBottles || index >= count)
        return;
    // Looked up among the stops, so a digit cannot tap a bottle that lies under a page.
    for (const Stop& stop : Stops()) {
        if (stop.bottle == index) {
            FocusOn(stop);
            if (auto point = BottleScreenPoint(m_canvas, index, false, nullptr))
                m_canvas.input().Tap(*point);
            return;
        }
    }
}

// Finding the widget by its path is not enough: it must also be among the controls that can take
// the focus now, or the key does nothing.
bool KeyboardPlay::ClickIfFocusable(const std::string& path) {
    auto* widget = dynamic_cast<engine::Widget*>(m_canvas.Find(path));
    if (!widget)
        return false;
    for (engine::Widget* control : engine::FocusableControls(m_canvas)) {
        if (control == widget)
            return engine::ClickWidget(*widget).ok;
    }
    return false;
}

// Each call moves its node to the end, so the order here is the stacking order: numbers lowest,
// then the help, the ring on top.
void KeyboardPlay::RaiseOverlays() {
    if (engine::Node* numbers = m_numbers.Get())
        numbers->SetAsLastSibling();
    if (engine::Node* help = m_help.Get())
        help->SetAsLastSibling();
    if (engine::Node* ring = m_ring.Get())
        ring->SetAsLastSibling();
}

void KeyboardPlay::OnCommand(const engine::PlatformEvent& event) {
    using C = engine::InputCommand;
    if (event.kind != engine::PlatformEvent::Kind::Command)
        return;
    // Set before the help is checked, so the key that closes the help also brings the ring back.
    m_ringShown = true;
    // Repeated at each command because a page added since the last one would lie over the
    // overlays.
    RaiseOverlays();
    // Any key closes the help, and does nothing else.
    if (helpShowing()) {
        CloseHelp();
        return;
    }
    switch (event.command) {
        case C::Up:
        case C::Down:
        case C::Left:
        case C::Right:
            Move(event.command);
            break;
        case C::Next:
            Cycle(1);
            break;
        case C::Previous:
            Cycle(-1);
            break;
        case C::Activate:
            Activate(false);
            break;
        case C::Alternate:
            Activate(true);
            break;
        case C::Digit:
            TapDigit(event.digit);
            break;
        case C::Undo:
            (void)ClickIfFocusable("Main/btnUndo");
            break;
        case C::Restart:
            (void)ClickIfFocusable("Main/btnReset");
            break;
        case C::Help:
            ShowHelp();
            break;
    }
}

bool KeyboardPlay::OnBack() {
    if (helpShowing()) {
        CloseHelp();
        return true;
    }
    // The page on top: the last control drawn that closes its page.
    const std::vector<engine::Widget*> controls = engine::FocusableControls(m_canvas);
    // Searched from the end, and only the first close button found is tried: if its click fails,
    // the result is false and no other page is closed.
    for (auto it = controls.rbegin(); it != controls.rend(); ++it) {
        if (IsCloseButton(**it))
            return engine::ClickWidget(**it).ok;
    }
    return false;
}

bool KeyboardPlay::OnPointer(const engine::PlatformEvent& event) {
    using Kind = engine::PlatformEvent::Kind;
    if (event.kind == Kind::PointerDown) {
        // Hides the bottle numbers too, which depend on the same flag. The focus itself stays, so
        // the next key carries on from it.
        m_ringShown = false;
        if (helpShowing()) {
            CloseHelp();
            m_swallowingPress = true;
            return true;
        }
    }
    // Swallows the rest of the press that closed the help, its release included, so the router
    // never gets a release without its press. Scrolling still passes through.
    if (m_swallowingPress) {
        if (event.kind == Kind::PointerUp)
            m_swallowingPress = false;
        return event.kind != Kind::Scroll;
    }
    return false;
}

void KeyboardPlay::ShowHelp() {
    // A second overlay would overwrite the handle of the first, and CloseHelp() could then no
    // longer remove that one.
    if (helpShowing())
        return;
    auto* help = m_canvas.AddChild<KeyHelpOverlay>(m_table);
    m_help = help->handle();
    RaiseOverlays();
}

void KeyboardPlay::CloseHelp() {
    engine::Node* help = m_help.Get();
    // Cleared before the removal, so helpShowing() is already false while the node is taken off.
    m_help = {};
    if (help && help->parent())
        help->parent()->RemoveChild(help);
}

bool KeyboardPlay::helpShowing() const {
    return m_help.Get() != nullptr;
}

void InstallKeyboardPlay(engine::App& app, KeyboardPlay& keyboard, engine::Canvas& canvas) {
    // The handlers keep references, so `keyboard` and `canvas` must live for as long as the app
    // can call them.
    app.SetPointerHandler([&keyboard, &canvas](const engine::PlatformEvent& event) {
        if (!keyboard.OnPointer(event))
            canvas.input().HandleEvent(event);
    });
    app.SetCommandHandler(
        [&keyboard](const engine::PlatformEvent& event) { keyboard.OnCommand(event); });
    app.SetBackFilter([&keyboard] { return keyboard.OnBack(); });
}

}  // namespace decant
