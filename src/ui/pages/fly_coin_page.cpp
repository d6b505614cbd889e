#include "ui/pages/fly_coin_page.h"

#include <algorithm>

#include "engine/frame.h"
#include "engine/pool.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "record/record_manager.h"
#include "ui/audio_controller.h"
#include "ui/loc.h"
#include "ui/pages/fly_coin.h"
#include "ui/pages/main_page_widgets.h"
#include "ui/ui_controller.h"
#include "ui/ui_style.h"

namespace decant {

namespace {
constexpr const char* kPoolName = "Coins";
}  // namespace

FlyCoinPage* FlyCoinPage::Instance() {
    return UIController::HasInstance() ? UIController::GetPage<FlyCoinPage>(UIPageId::FlyCoin)
                                       : nullptr;
}

FlyCoinPage::FlyCoinPage() : UIBasePage(UIPageId::FlyCoin) {
    bg = AddChild<engine::Image>("bg");
    bg->SetLayout(engine::RectLayout::Stretch());
    bg->SetFillsWindow(true);
    bg->SetColor(ui_style::kScrim);
    bg->SetRaycastTarget(false);
    // Hidden from the start: the page is open from the scene's first frame, which may be drawn
    // before the page's first update.
    bg->SetActive(false);

    auto counter =
        level_widgets::AddCoinPill(*this, "totalCoinObj", "totalCoinIcon", "totalCoinCountText");
    totalCoinObj = counter.pill;
    totalCoinIcon = counter.coin;
    totalCoinCountText = counter.count;
    // Over whatever page lies below, the counter in flight stands out a little.
    totalCoinObj->SetColor(ui_style::kInk.WithAlpha(0.8f));
    totalCoinObj->SetActive(false);

    const engine::Node::Handle self = handle();
    flyCoinsPool = &engine::Pool::Create(
        kPoolName, [self] { return std::make_unique<FlyCoin>(self); }, kPoolSize, *this);
}

FlyCoinPage::~FlyCoinPage() {
    if (engine::Pool::Find(kPoolName) == flyCoinsPool)
        flyCoinsPool = nullptr;
}

void FlyCoinPage::Update() {
    if (m_firstFrameDone)
        return;
    m_firstFrameDone = true;
    ComputeTargetLocalPos();
    totalCoinObj->SetActive(false);
    bg->SetActive(false);
}

void FlyCoinPage::ComputeTargetLocalPos() {
    RefreshLayout();
    targetLocalPos = InverseTransformPoint(totalCoinIcon->position().xy());
}

void FlyCoinPage::Fly(engine::Vec3 sourceWorldPos, int earnCoinCount,
                      std::function<void()> onFlyOver, std::optional<int> countFrom) {
    // Taken again at every flight, so a resized window still sends the coins to the counter.
    ComputeTargetLocalPos();
    const engine::Vec2 source = InverseTransformPoint(sourceWorldPos.xy());
    ++m_flight;
    OnFlyOver.RemoveAllListeners();
    if (onFlyOver)
        OnFlyOver.AddListener(std::move(onFlyOver));

    TotalCoinCount = countFrom.value_or(RecordManager::RecordData().CoinCount());
    EarnCoinCount = earnCoinCount;
    totalCoinCountText->SetText(Loc::CountText(TotalCoinCount));
    totalCoinObj->SetActive(true);
    AudioController::PlaySound(AudioController::Sounds().GetReward);

    const int pictures = std::clamp(earnCoinCount / kCoinsPerPicture, kMinPictures, kMaxPictures);
    const float burstRadius = UIController::UIDefine().outRadius * FlyCoin::kBurstScale;
    for (int i = 0; i < pictures; ++i) {
        auto* coin = flyCoinsPool ? flyCoinsPool->GetAs<FlyCoin>() : nullptr;
        if (!coin)
            continue;
        coin->flight = m_flight;
        coin->outRadius = burstRadius;
        coin->Fly(source, targetLocalPos);
    }
}

void FlyCoinPage::ReleaseCoin(FlyCoin& coin) {
    if (flyCoinsPool) {
        flyCoinsPool->Release(&coin);
    } else {
        coin.SetActive(false);
    }
}

void FlyCoinPage::OnFlyEnd() {
    m_step = std::max(1, EarnCoinCount / kCountUpSteps);
    // The arrival happens while the tweens step; the first count-up step comes a frame later,
    // like every later one.
    const engine::Node::Handle self = handle();
    const int flight = m_flight;
    engine::RunAtEndOfFrame([self, flight] {
        if (auto* page = self.GetAs<FlyCoinPage>())
            page->QueueCountUpStep(flight);
    });
}

void FlyCoinPage::QueueCountUpStep(int flight) {
    const engine::Node::Handle self = handle();
    engine::RunAtEndOfFrame([self, flight] {
        if (auto* page = self.GetAs<FlyCoinPage>())
            page->CountUpStep(flight);
    });
}

void FlyCoinPage::CountUpStep(int flight) {
    // A newer flight took the counter over; its own count-up will finish it.
    if (!IsCurrentFlight(flight))
        return;
    if (EarnCoinCount > 0) {
        const int add = std::min(m_step, EarnCoinCount);
        TotalCoinCount += add;
        EarnCoinCount -= add;
        totalCoinCountText->SetText(Loc::CountText(TotalCoinCount));
        AudioController::PlaySound(AudioController::Sounds().Percentage);
        QueueCountUpStep(flight);
        return;
    }
    totalCoinObj->SetActive(false);
    OnFlyOver.Invoke();
}

}  // namespace decant
