#pragma once

#include <functional>
#include <optional>

#include "engine/math.h"
#include "engine/ui/ui_event.h"
#include "ui/ui_base_page.h"

namespace engine {
class Image;
class Pool;
class Text;
}  // namespace engine

namespace decant {

class FlyCoin;

// The coins that fly when the player earns some: a handful of coin pictures burst out of where
// they were earned and fly to a counter at the top left, which then rolls up from the old total
// to the new one, one step a frame; then the caller is told. Opened once at start-up and never
// closed; it lies above every game page and lets every tap through.
//
//   FlyCoinPage::Instance()->Fly(button->position(), 55, [] { ... arrived ... });
//   record.SetCoinCount(record.CoinCount() + 55);  // after Fly: the counter starts from the old
//                                                  // total
class FlyCoinPage : public UIBasePage {
public:
    static constexpr int kPoolSize = 10;
    static constexpr int kMinPictures = 3;
    static constexpr int kMaxPictures = 15;
    static constexpr int kCoinsPerPicture = 10;
    // The count-up takes about this many frames, one step each.
    static constexpr int kCountUpSteps = 20;

    FlyCoinPage();
    ~FlyCoinPage() override;

    // The page controller's, once made; null before.
    static FlyCoinPage* Instance();

    void Update() override;

    // Starts a flight of `earnCoinCount` coins from `sourceWorldPos`, a point of the UI tree's
    // space (a widget's position()), and calls `onFlyOver` once the counter has finished. The
    // caller credits the coins itself; the counter starts from `countFrom`, by default the
    // record's coins at this call (a caller that credited them earlier passes the old total).
    void Fly(engine::Vec3 sourceWorldPos, int earnCoinCount, std::function<void()> onFlyOver = {},
             std::optional<int> countFrom = std::nullopt);
    // The first coin of the flight has arrived: the count-up begins.
    void OnFlyEnd();

    bool IsCurrentFlight(int flight) const { return flight == m_flight; }
    void ReleaseCoin(FlyCoin& coin);

    // ----- layout references -----
    engine::Image* bg = nullptr;
    engine::Image* totalCoinObj = nullptr;
    engine::Text* totalCoinCountText = nullptr;
    engine::Image* totalCoinIcon = nullptr;

    int flyCoinMaxCount = 10;  // carried; the flight reads kMaxPictures
    engine::Pool* flyCoinsPool = nullptr;
    int TotalCoinCount = 0;
    int EarnCoinCount = 0;
    engine::Vec2 targetLocalPos;
    // The completion action of the current flight; a new flight replaces it.
    engine::UIEvent<> OnFlyOver;

private:
    void ComputeTargetLocalPos();
    void CountUpStep(int flight);
    // Runs CountUpStep at the end of the next frame.
    void QueueCountUpStep(int flight);

    bool m_firstFrameDone = false;
    int m_flight = 0;
    int m_step = 1;
    bool m_coinArrived = false;  // a coin of the current flight has arrived

    friend class FlyCoin;
};

}  // namespace decant
