#include "board/bottle_view_layer.h"

#include <algorithm>

#include "board/bg_controller.h"
#include "board/board_art.h"
#include "board/bottles_manager.h"
#include "board/particle_controller.h"
#include "board/spout_controller.h"
#include "engine/camera.h"
#include "engine/shapes.h"

namespace decant {

namespace {

constexpr float kStreamWidth = 0.13f;
// The wall runs across the whole view; without a camera, across a wide board.
constexpr float kWallHalfWidthWithoutCamera = 8;

}  // namespace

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
    // Streams behind the bottles: the target's liquid swallows the stream's end.
    for (const auto& child : board.children()) {
        auto* spout = dynamic_cast<const SpoutController*>(child.get());
        if (!spout || !spout->activeInHierarchy() || !spout->rendererShown)
            continue;
        engine::Vec2 scale = spout->localScale();
        art::DrawStream(context, spout->position().xy(), scale.y, kStreamWidth * scale.x,
                        spout->color);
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
        m_views[bottle->id()].Draw(context, *bottle);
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
