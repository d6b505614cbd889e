/*
 * Builds the engine demonstration on the global scene roots: sound first, then the flasks in the
 * world, then the page on the canvas, and last the hooks that pass pointer events to that canvas.
 * The scene tree owns the nodes, and DemoScene keeps plain pointers to the canvas and the click
 * counter. The handlers given to the app and the button capture this, so they must not run once
 * the DemoScene is gone. The destructor stops the tweens before it empties the tree.
 */
#include "app/demo_scene.h"

#include "app/demo_bottle.h"
#include "engine/audio.h"
#include "engine/camera.h"
#include "engine/scene.h"
#include "engine/sdl/sdl_audio.h"
#include "engine/shapes.h"
#include "engine/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"

namespace decant {

namespace {

using engine::Color;
using engine::RectLayout;
using engine::Vec2;

struct Swatch {
    const char* hex;
    const char* english;
    const char* chinese;
};

constexpr Swatch kSwatches[] = {
    {"#E8413C", "Red", "红色"},    {"#3D6FE0", "Blue", "蓝色"},   {"#F7D038", "Yellow", "黄色"},
    {"#2FA84F", "Green", "绿色"},  {"#8E4FC9", "Purple", "紫色"}, {"#F28C28", "Orange", "橙色"},
    {"#37C8E0", "Cyan", "青色"},   {"#F06BB4", "Pink", "粉色"},   {"#8B5A2B", "Brown", "棕色"},
    {"#B5E04A", "Lime", "黄绿色"}, {"#9AA0A6", "Grey", "灰色"},   {"#2E3A87", "Navy", "藏青色"},
    {"#178F7E", "Teal", "蓝绿色"}, {"#EDEDED", "White", "白色"},
};

Color Hex(const char* hex) {
    return Color::Hex(hex);
}

// A gradient behind the board, filling whatever the camera sees.
class Backdrop : public engine::Node {
public:
    Backdrop() : Node("Backdrop") {}

protected:
    void DrawSelf(engine::DrawContext& context) override {
        engine::Camera* camera = engine::Camera::main();
        // Without a main camera there is no view to fill, so nothing is drawn.
        if (!camera)
            return;
        Vec2 half = camera->HalfExtents();
        Vec2 centre = camera->position().xy();
        // The rectangle is already in world coordinates, hence the identity transform: it starts
        // at the camera's centre less the half extents and spans twice those extents.
        engine::FillRect(context, engine::Affine2{},
                         {centre.x - half.x, centre.y - half.y, 2 * half.x, 2 * half.y},
                         engine::Fill::Vertical(Hex("#1B2340"), Hex("#3A4E8C")));
    }
};

// Adds a shadowed label under parent, which owns it; the returned pointer lets the caller adjust
// the alignment or face, or keep the label for later changes.
engine::Text* AddText(engine::Node* parent, const char* name, std::string text, float size,
                      const RectLayout& layout) {
    auto* label = parent->AddChild<engine::Text>(name, std::move(text));
    label->SetFontSize(size);
    label->SetLayout(layout);
    label->SetShadow(Color(0, 0, 0, 0.35f), 3);
    return label;
}

}  // namespace

DemoScene::DemoScene(engine::App& app, engine::SdlBackend& backend, const CommandLine& options) {
    // A headless run opens no device, and a device that fails to open is simply not installed; the
    // clips are loaded in either case.
    if (!options.headless) {
        if (auto device = engine::SdlAudioDevice::Open())
            engine::Audio::SetDevice(std::move(device));
    }
    engine::Audio::LoadClips();
    BuildWorld();
    // Must come before the lines below, because it sets m_canvas, which they and the handlers
    // dereference.
    BuildCanvas();
    m_canvas->SetScreenSize(backend.renderer().OutputSize());
    app.SetPointerHandler(
        [this](const engine::PlatformEvent& e) { m_canvas->input().HandleEvent(e); });
    // The flag is ignored, so any press in progress is dropped on resuming as well as on pausing.
    app.AddPauseListener([this](bool) { m_canvas->input().Cancel(); });
    engine::Audio::PlayMusic("MusicCalm");
}

DemoScene::~DemoScene() {
    // Tweens go first, since the endless ones still point at the flasks that ResetAll removes.
    engine::TweenManager::KillAll();
    engine::Scene::ResetAll();
    engine::Audio::Reset();
}

void DemoScene::BuildWorld() {
    auto& world = engine::Scene::World();
    auto* camera = world.AddChild<engine::Camera>();
    camera->SetLocalPosition({0, 0, -10});
    camera->SetOrthographicSize(6);
    engine::Camera::SetMain(camera);
    world.AddChild<Backdrop>();

    // Three flasks: the last one turns back and forth, its liquid staying level.
    const float xs[] = {-2.4f, -1.1f, 0.5f};
    // Units are quarters of a full flask: the first and last add up to 4 and are full, the middle
    // one holds 3 and is three quarters full.
    const std::vector<DemoBottle::Layer> contents[] = {
        {{1, Hex("#3D6FE0")}, {2, Hex("#F7D038")}, {1, Hex("#E8413C")}},
        {{3, Hex("#F28C28")}},
        {{2, Hex("#2FA84F")}, {1, Hex("#8E4FC9")}, {1, Hex("#37C8E0")}},
    };
    for (int i = 0; i < 3; ++i) {
        // The number becomes part of the name, and the Find calls below depend on "bottle1" and
        // "bottle2".
        auto* bottle = world.AddChild<DemoBottle>("bottle" + std::to_string(i), contents[i]);
        bottle->SetLocalPosition({xs[i], -2.0f, 0});
    }
    auto* turning = world.Find("bottle2");
    // A loop count of -1 repeats without end, and Yoyo runs every second pass backwards: 1.6 s to
    // -50 degrees, then 1.6 s back.
    engine::Tween::LocalRotateTo(turning, -50, 1.6f)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetDelay(0.3f);
    auto* bobbing = world.Find("bottle1");
    engine::Tween::LocalMoveBy(bobbing, {0, 0.35f, 0}, 1.0f)
        .SetEase(engine::Ease::InOutQuad)
        .SetLoops(-1, engine::LoopType::Yoyo);
}

void DemoScene::BuildCanvas() {
    m_canvas = engine::Scene::Canvas().AddChild<engine::Canvas>();
    auto* page = m_canvas->AddChild<engine::Image>("Demo");
    page->SetLayout(RectLayout::Stretch());
    page->SetColor(Color::Clear());
    // The page is an invisible container over the whole screen, so it must not count as a target
    // for pointer hits itself.
    page->SetRaycastTarget(false);

    AddText(page, "title", "Decant", 96, RectLayout::Anchored({0.5f, 1}, {0, -140}, {900, 130}));
    AddText(page, "subtitle", "倒水排序 · Sort the colours", 44,
            RectLayout::Anchored({0.5f, 1}, {0, -240}, {900, 70}));

    // The list of colours, in both languages, scrolls inside its panel.
    auto* panel = page->AddChild<engine::ScrollView>("palette");
    panel->SetLayout(RectLayout::Anchored({0.5f, 1}, {0, -520}, {880, 380}));
    panel->SetColor(Color(1, 1, 1, 0.12f));
    panel->SetCornerRadius(36);
    panel->SetHorizontal(false);
    const float rowHeight = 96;
    // The 14 swatches need 14 * 96 + 24 = 1368 units of height, far more than the panel's 380, so
    // the list scrolls.
    panel->SetContentSize({880, rowHeight * std::size(kSwatches) + 24});
    auto* content = panel->content();
    for (size_t i = 0; i < std::size(kSwatches); ++i) {
        const Swatch& s = kSwatches[i];
        auto* row = content->AddChild<engine::Widget>(std::to_string(i));
        // Offsets run downwards from the content's top edge, with the half row giving the row's
        // middle: row 0 lies at -60 and row 13 at -1308. Rows are 84 high on a pitch of 96, which
        // leaves a gap of 12.
        row->SetLayout(RectLayout::Anchored({0.5f, 1}, {0, -12 - rowHeight * (i + 0.5f)},
                                            {840, rowHeight - 12}));
        auto* chip = row->AddChild<engine::Image>("chip");
        chip->SetLayout(RectLayout::Anchored({0, 0.5f}, {60, 0}, {72, 72}));
        chip->SetColor(Hex(s.hex));
        // Half of the chip's side of 72, which makes it a circle; the button below does the same
        // with 85 of 170.
        chip->SetCornerRadius(36);
        chip->SetRaycastTarget(false);
        AddText(row, "name", std::string(s.english) + "  " + s.chinese, 40,
                RectLayout::Anchored({0, 0.5f}, {500, 0}, {700, 80}))
            ->SetAlignment(engine::HAlign::Left, engine::VAlign::Middle);
    }

    // A round button: a synthesised click and a little pulse.
    auto* button = page->AddChild<engine::Button>("btnPlay");
    button->SetLayout(RectLayout::Anchored({0.5f, 0}, {0, 330}, {170, 170}));
    button->SetColor(Hex("#34C759"));
    button->SetCornerRadius(85);
    AddText(button, "icon", engine::Text::Icon(0xF04B), 64, RectLayout::Stretch())
        ->SetFace(engine::FontFace::Icon);
    m_counter = AddText(page, "clicks", "Tap the button · 点击按钮", 38,
                        RectLayout::Anchored({0.5f, 0}, {0, 195}, {900, 60}));
    button->onClick.AddListener([this, button] {
        engine::Audio::PlaySound("Click");
        ++m_clicks;
        m_counter->SetText("Clicks: " + std::to_string(m_clicks) + " · 点击次数 " +
                           std::to_string(m_clicks));
        // A quick second tap can arrive during a pulse. Ending that pulse and restoring the scale
        // to 1 makes each new one start from the normal size; otherwise the button would return to
        // an enlarged scale.
        engine::TweenManager::Kill(button);
        button->SetLocalScale({1, 1});
        // Two Yoyo passes take the scale from 1 to 1.15 and back in 0.24 s. SetTarget ties the
        // tween to the button, by which the Kill above finds it.
        engine::Tween::ScaleTo(button, 1.15f, 0.12f)
            .SetLoops(2, engine::LoopType::Yoyo)
            .SetTarget(button);
    });
}

}  // namespace decant
