#include "board/bottle_view_layer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "board/bg_controller.h"
#include "board/board_art.h"
#include "board/bottles_manager.h"
#include "board/color_symbol_art.h"
#include "board/game_content.h"
#include "board/particle_controller.h"
#include "board/spout_controller.h"
#include "engine/accessibility.h"
#include "engine/camera.h"
#include "engine/log.h"
#include "engine/shapes.h"
#include "engine/time.h"

namespace decant {

namespace {

constexpr float kStreamWidth = 0.13f;
// The colour symbols falling down a stream: their size, spacing and speed (units, per second).
constexpr float kStreamSymbolSize = 0.24f;
constexpr float kStreamSymbolGap = 0.55f;
constexpr float kStreamSymbolSpeed = 2.2f;
// The wall runs across the whole view; without a camera, across a wide board.
constexpr float kWallHalfWidthWithoutCamera = 8;

}  // namespace

BottleViewLayer::BottleViewLayer() : Node("BottleViewLayer") {
    if (auto symbols = LoadColorSymbols()) {
        m_symbols = std::move(*symbols);
    } else {
        engine::Log::Warning("ColorSymbols missing; the colour-symbols option draws none");
    }
}

void BottleViewLayer::DrawStreamSymbols(const engine::DrawContext& context,
                                        const SpoutController& spout, const ColorSymbols& symbols) {
    const auto symbol = symbols.Of(spout.colorIndex);
    const float height = spout.localScale().y;
    if (!symbol || height <= kStreamSymbolSize)
        return;
    const engine::Color color = GameContent::LevelDatabase().PaletteColor(spout.colorIndex);
    const engine::Color ink = art::SymbolInk(color);
    const engine::Vec2 top = spout.position().xy();
    // They fall with the liquid, on game time like the pour itself.
    const float offset =
        std::fmod(float(engine::Time::time()) * kStreamSymbolSpeed, kStreamSymbolGap);
    for (float down = offset + kStreamSymbolSize / 2; down < height - kStreamSymbolSize / 2;
         down += kStreamSymbolGap) {
        const engine::Vec2 at{top.x, top.y - down};
        // A drop of the stream's colour behind each, a little wider than the symbol, so it reads
        // on the thin stream.
        engine::FillCircle(context, {}, at, kStreamSymbolSize * 0.62f, color);
        art::DrawColorSymbol(context, *symbol, at, kStreamSymbolSize, ink);
    }
}

const BottleView* BottleViewLayer::ViewOf(const BottleController& bottle) const {
    auto it = m_views.find(bottle.id());
    return it == m_views.end() ? nullptr : &it->second;
}

void BottleViewLayer::DrawSelf(engine::DrawContext& context) {
    if (!BottlesManager::HasInstance())
        return;
    BottlesManager& board = BottlesManager::Instance();

    if (engine::Node* wall = board.tapWall(); wall && wall->activeInHierarchy()) {
        float half = kWallHalfWidthWithoutCamera;
        float centre = 0;
        if (const engine::Camera* camera = engine::Camera::main()) {
            half = camera->HalfExtents().x;
            centre = camera->position().x;
        }
        art::DrawWall(context, wall->position().y, centre - half, centre + half);
    }
    for (engine::Node* pipe : BottlesManager::pipes()) {
        if (pipe && pipe->activeInHierarchy())
            art::DrawPipe(context, pipe->LocalToWorld());
    }
    const ColorSymbols* symbols = board.ColorSymbols() ? &m_symbols : nullptr;
    // Streams behind the bottles: the target's liquid swallows the stream's end.
    for (const auto& child : board.children()) {
        auto* spout = dynamic_cast<const SpoutController*>(child.get());
        if (!spout || !spout->activeInHierarchy() || !spout->rendererShown)
            continue;
        engine::Vec2 scale = spout->localScale();
        art::DrawStream(context, spout->position().xy(), scale.y, kStreamWidth * scale.x,
                        spout->color);
        if (symbols)
            DrawStreamSymbols(context, *spout, *symbols);
    }

    m_order.clear();
    for (const BottleController* bottle : BottlesManager::bottleControllers()) {
        if (bottle && bottle->activeInHierarchy())
            m_order.push_back(bottle);
    }
    // Farther first: a pouring bottle comes one unit toward the viewer and passes in front. An
    // insertion sort: stable like std::stable_sort, but with no buffer to allocate each frame,
    // and the list is short and nearly always in order already.
    for (size_t i = 1; i < m_order.size(); ++i) {
        const BottleController* bottle = m_order[i];
        const float z = bottle->position().z;
        size_t j = i;
        for (; j > 0 && m_order[j - 1]->position().z < z; --j)
            m_order[j] = m_order[j - 1];
        m_order[j] = bottle;
    }
    for (const BottleController* bottle : m_order)
        m_views[bottle->id()].Draw(context, *bottle, symbols);
    if (engine::Accessibility::ReducedMotion()) {
        for (const BottleController* bottle : m_order) {
            const BottleView* view = ViewOf(*bottle);
            if (view && bottle->IsShaking()) {
                engine::StrokePolygon(context, {}, view->worldOutline(), art::kRefusalOutlineWidth,
                                      art::kRefusalOutline);
            }
        }
    }
    if (const BottleController* pending = BottlesManager::PendingTap()) {
        if (const BottleView* view = ViewOf(*pending)) {
            engine::StrokePolygon(context, {}, view->worldOutline(), art::kPendingTapOutlineWidth,
                                  art::kPendingTapOutline);
        }
    }
    const auto& bottles = BottlesManager::bottleControllers();
    for (int index : {BottlesManager::HintSource(), BottlesManager::HintTarget()}) {
        if (index < 0 || index >= int(bottles.size()))
            continue;
        if (const BottleView* view = ViewOf(*bottles[size_t(index)])) {
            engine::StrokePolygon(context, {}, view->worldOutline(), art::kHintOutlineWidth,
                                  art::kHintOutline);
        }
    }
    // Views of bottles that no longer exist.
    if (m_views.size() > m_order.size() + 16) {
        std::erase_if(m_views,
                      [](const auto& entry) { return !engine::Node::FromId(entry.first); });
    }
}

void InstallBoardDrawing(BottlesManager& board) {
    if (!board.Find("BgController")) {
        auto* background = board.AddChild<BgController>();
        background->SetSiblingIndex(0);
    }
    if (!board.Find("BottleViewLayer"))
        board.AddChild<BottleViewLayer>();
    if (!board.Find("ParticleController"))
        board.AddChild<ParticleController>();
    BoardHooks& hooks = board.Hooks();
    if (!hooks.playParticle)
        hooks.playParticle = ParticleController::PlayForBoard;
}

}  // namespace decant
