// The board's layout: rows of bottles, pipes and wall, camera framing, the new-bottle pulse and
// the caps of bottles already complete. Kept apart so a finer layout can replace it.

#include "board/board_layout.h"

#include <algorithm>
#include <cmath>

#include "board/bottle_controller.h"
#include "board/bottles_manager.h"
#include "board/camera_controller.h"
#include "board/game_content.h"
#include "engine/accessibility.h"
#include "engine/camera.h"
#include "engine/tween.h"
#include "puzzle/level_data.h"

namespace decant {

namespace {

constexpr float kPulseScale = 1.07f;
constexpr float kPulseHalfCycle = 0.8f;
constexpr float kZoomSeconds = 0.5f;
// BottleSize is in pixels of this screen; without a camera the board is laid out on it.
constexpr engine::Vec2 kReferenceScreen{1080, 1920};
// A window counts as wide from this many times the column's width.
constexpr float kWideFrom = 1.2f;
// In one row across a window: at least half a bottle between bottles, and the row no wider than
// this many bottle widths per bottle, so a few bottles do not scatter to the window's edges.
constexpr float kMinGapShare = 0.5f;
constexpr float kRowShare = 2.0f;
// A bottle's drawn width (the glass of the template), in world units.
constexpr float kGlassWidth = 0.9f * BottleController::kTemplateScale;

void PlaceRow(BoardRows& rows, int first, int count, float y, engine::Vec2 screen, float width) {
    float gap = (screen.x - float(count) * width) / float(count + 1);
    for (int k = 0; k < count; ++k) {
        rows.centres[size_t(first + k)] = {gap + width / 2 + float(k) * (width + gap), y};
    }
}

}  // namespace

BoardRows ComputeBoardRows(int n, engine::Vec2 screen, float width, float oneRow, float twoRowUpper,
                           float twoRowLower) {
    BoardRows rows;
    rows.centres.resize(size_t(std::max(n, 0)));
    if (n <= 0)
        return rows;
    if (n < 6) {
        rows.upperCount = n;
        PlaceRow(rows, 0, n, oneRow * screen.y, screen, width);
    } else {
        rows.upperCount = (n + 1) / 2;
        PlaceRow(rows, 0, rows.upperCount, twoRowUpper * screen.y, screen, width);
        PlaceRow(rows, rows.upperCount, n / 2, twoRowLower * screen.y, screen, width);
    }
    return rows;
}

std::optional<WideRow> ComputeWideRow(int n, engine::Vec2 screen, float tableSize, float glassWidth,
                                      bool hasWall) {
    constexpr float kDesignAspect = CameraController::kDesignAspect;
    if (hasWall || n <= 0 || screen.y <= 0 || screen.x <= screen.y * kDesignAspect * kWideFrom)
        return std::nullopt;
    WideRow row;
    row.cameraSize = tableSize * kDesignAspect;
    const float glass = glassWidth * screen.y / (2 * row.cameraSize);
    if (float(n) * glass + float(n + 1) * kMinGapShare * glass > screen.x)
        return std::nullopt;
    row.rowWidth =
        std::min(screen.x, std::max(screen.y * kDesignAspect, float(n) * glass * kRowShare));
    return row;
}

float CameraSizeFor(int n, const std::vector<float>& table) {
    if (table.empty())
        return 6;
    int index = std::clamp((n + 1) / 2, 0, int(table.size()) - 1);
    return table[size_t(index)];
}

void BottlesManager::LayoutBottles() {
    auto& board = Instance();
    const PuzzleDatabase& db = GameContent::LevelDatabase();
    const GameDefine& define = GameContent::GameDefine();
    const auto& bottles = board.m_bottles;
    int n = int(bottles.size());
    float size = CameraSizeFor(n, db.CameraSize);
    const LevelData* level = board_hooks::Ask(board.m_hooks.levelData, "levelData", nullptr);
    bool wall = level && level->hasDividingWall;
    engine::Camera* camera = CameraController::MainCamera();
    const std::optional<WideRow> wide =
        camera ? ComputeWideRow(n, camera->screenSize(), size, kGlassWidth, wall) : std::nullopt;
    // Plain copies: GCC's flow analysis takes the optional's members for unset further down.
    const bool wideRow = wide.has_value();
    const float rowWidth = wideRow ? wide->rowWidth : 0.0f;
    if (wideRow)
        size = wide->cameraSize;

    // Frame the camera for the new board at once, so the conversions below use it; the zoom
    // from the old framing runs afterwards.
    CameraController& framing = CameraController::Instance();
    float previousBoardSize = framing.boardSize();
    float previousCameraSize = camera ? camera->orthographicSize() : size;
    framing.SetBoardWidth(0);
    framing.SetBoardSize(size);
    engine::Vec2 screen = camera ? camera->screenSize() : kReferenceScreen;
    // The board keeps to a 9:16 column on wide screens; BottleSize is in pixels of a 1080-wide
    // reference screen, so bottles keep their spacing on any window.
    engine::Rect column = CameraController::BoardColumn(screen);
    float bottleWidth = db.BottleSize.x * column.w / kReferenceScreen.x;
    auto toWorld = [&](engine::Vec2 pixel) -> engine::Vec2 {
        if (camera)
            return camera->ScreenToWorldPoint(pixel);
        float unitsPerPixel = 2 * size / screen.y;
        return (pixel - screen * 0.5f) * unitsPerPixel;
    };

    BoardRows rows;
    if (wideRow) {
        const float glass = kGlassWidth * screen.y / (2 * size);
        rows.upperCount = n;
        rows.centres.resize(size_t(n));
        const float gap = (rowWidth - float(n) * glass) / float(n + 1);
        const float left = (screen.x - rowWidth) / 2;
        for (int k = 0; k < n; ++k) {
            rows.centres[size_t(k)] = {left + gap + glass / 2 + float(k) * (glass + gap),
                                       define.bottlePosOneRow * screen.y};
        }
        // A live resize to a narrow window must still show the whole row.
        framing.SetBoardWidth(rowWidth * 2 * size / screen.y);
    } else {
        rows = ComputeBoardRows(n, {column.w, screen.y}, bottleWidth, define.bottlePosOneRow,
                                define.bottlePosTwoRow1, define.bottlePosTowRow2);
        for (engine::Vec2& centre : rows.centres)
            centre.x += column.x;
    }
    size_t nextPipe = 0;
    for (int i = 0; i < n; ++i) {
        engine::Vec2 world = toWorld(rows.centres[size_t(i)]);
        bottles[size_t(i)]->SetLocalPosition({world.x, world.y, 0});
        if (!wall || i >= rows.upperCount)
            continue;
        const auto& taps = board.m_tapBottleIndex;
        if (std::find(taps.begin(), taps.end(), i) != taps.end() &&
            nextPipe < board.m_pipes.size()) {
            board.m_pipes[nextPipe++]->SetLocalPosition(
                {world.x + kPipeOffsetX, world.y - define.pipeOffset, 0});
        }
        engine::Vec3 wallAt = board.m_tapWall->localPosition();
        board.m_tapWall->SetLocalPosition({wallAt.x, world.y - define.pipeOffset, wallAt.z});
    }

    board.ClearSelection();
    for (BottleController* bottle : bottles)
        bottle->Init();

    // Back to the old framing, then the zoom. A first layout zooms from whatever the camera
    // showed.
    if (previousBoardSize > 0) {
        framing.SetBoardSize(previousBoardSize);
    } else if (camera) {
        framing.SetBoardSize(previousCameraSize * size / CameraController::FitSize(size, screen));
    }
    // Reduced motion: the new framing at once.
    framing.ZoomTo(size, engine::Accessibility::ReducedMotion() ? 0 : kZoomSeconds);
    if (board.m_extraEmptyBottleGetted && n > 0) {
        BottleController* last = bottles.back();
        last->extraBottleAnim = engine::Tween::ScaleTo(last, kPulseScale, kPulseHalfCycle)
                                    .SetLoops(-1, engine::LoopType::Yoyo)
                                    .SetAmbient();
    }
    for (BottleController* bottle : bottles) {
        if (bottle->IsDone() && !bottle->IsEmpty())
            bottle->ShowCapClosed();
    }
}

}  // namespace decant
