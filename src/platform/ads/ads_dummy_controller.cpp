#include "platform/ads/ads_dummy_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace decant {

namespace {

using engine::Color;
using engine::RectLayout;
using engine::Vec2;

constexpr Color kScrim = Color::Hex("#00000080");
constexpr Color kPanel = Color::Hex("#FFFFFF");  // opaque: nothing of the game shows through
constexpr Color kInk = Color::Hex("#263238");
constexpr Color kAdvert = Color::Hex("#FFB020");
constexpr Color kPrimary = Color::Hex("#34C759");
constexpr Color kBannerColor = Color::Hex("#3A3F4B");

engine::Text* AddLabel(engine::Widget& parent, const std::string& name, const std::string& text,
                       const RectLayout& layout, float size, Color color) {
    auto* label = parent.AddChild<engine::Text>(name, text);
    label->SetLayout(layout);
    label->SetFontSize(size);
    label->SetColor(color);
    return label;
}

// The caption is a child text stretched over the whole button. No listener is attached here, so
// each caller adds its own through the returned pointer.
engine::Button* AddButton(engine::Widget& parent, const std::string& name, const std::string& label,
                          const RectLayout& layout, Color color) {
    auto* button = parent.AddChild<engine::Button>(name);
    button->SetLayout(layout);
    button->SetColor(color);
    button->SetCornerRadius(40);
    AddLabel(*button, "label", label, RectLayout::Stretch(), 44, Color::White());
    return button;
}

// A full-screen scrim that takes every tap, with a rounded panel in the middle.
engine::Image* AddModal(engine::Widget& parent, const std::string& name, Vec2 panelSize) {
    auto* scrim = parent.AddChild<engine::Image>(name);
    scrim->SetLayout(RectLayout::Stretch());
    scrim->SetFillsWindow(true);
    scrim->SetColor(kScrim);
    auto* panel = scrim->AddChild<engine::Image>("panel");
    panel->SetLayout(RectLayout::Anchored({0.5f, 0.5f}, {0, 0}, panelSize));
    panel->SetColor(kPanel);
    panel->SetCornerRadius(48);
    // Stays hidden until a show method activates it; the scrim is returned, so hiding it takes the
    // panel and the tap blocking away together.
    scrim->SetActive(false);
    return scrim;
}

}  // namespace

AdsDummyController::AdsDummyController() : TopOverlay("AdsDummyCanvas") {
    auto* banner = AddChild<engine::Image>("Banner");
    banner->SetColor(kBannerColor);
    AddLabel(*banner, "label", "Test banner", RectLayout::Stretch(), 38, Color::White());
    banner->SetActive(false);
    m_banner = banner;

    auto* native = AddChild<engine::Image>("NativePanel");
    native->SetColor(kAdvert);
    AddLabel(*native, "label", "Test native ad", RectLayout::Stretch(), 30, kInk);
    native->SetActive(false);
    m_native = native;

    m_interstitial = BuildInterstitial();
    m_reward = BuildReward();
}

engine::Widget* AdsDummyController::BuildInterstitial() {
    auto* scrim = AddModal(*this, "InterstitialPanel", {840, 1100});
    auto* panel = scrim->Find("panel");
    // AddModal creates the panel as an Image under this exact name, which is what makes the
    // unchecked lookup and cast valid; a rename there has to be repeated in both builders.
    auto& body = static_cast<engine::Widget&>(*panel);
    AddLabel(body, "title", "Test interstitial",
             RectLayout::Anchored({0.5f, 1}, {0, -160}, {760, 100}), 72, kInk);
    auto* close = AddButton(body, "btnClose", "Close",
                            RectLayout::Anchored({0.5f, 0}, {0, 140}, {420, 150}), kPrimary);
    close->onClick.AddListener([scrim] { scrim->SetActive(false); });
    return scrim;
}

engine::Widget* AdsDummyController::BuildReward() {
    auto* scrim = AddModal(*this, "RewardPanel", {840, 1200});
    auto& body = static_cast<engine::Widget&>(*scrim->Find("panel"));
    AddLabel(body, "title", "Test rewarded video",
             RectLayout::Anchored({0.5f, 1}, {0, -160}, {760, 100}), 72, kInk);
    m_countdownText = AddLabel(body, "countdown", "",
                               RectLayout::Anchored({0.5f, 0.5f}, {0, 80}, {600, 160}), 64, kInk);
    m_rewardButton = AddButton(body, "btnReward", "Get reward",
                               RectLayout::Anchored({0.5f, 0}, {0, 330}, {520, 150}), kAdvert);
    m_rewardButton->onClick.AddListener([this] {
        // Closed first: the reward may open a page or ask for another video.
        m_reward->SetActive(false);
        // Moved into a local because the callback may call ShowRewardVideo again, which assigns
        // m_onWatched while the old function is still running.
        auto onWatched = std::move(m_onWatched);
        // A moved-from std::function has no specified content, so it is emptied explicitly, and
        // before the call: clearing it afterwards would erase a request the callback had just
        // stored.
        m_onWatched = nullptr;
        if (onWatched)
            onWatched();
    });
    auto* close = AddButton(body, "btnClose", "Close",
                            RectLayout::Anchored({0.5f, 0}, {0, 140}, {420, 150}), kPrimary);
    close->onClick.AddListener([this] {
        m_reward->SetActive(false);
        // Forgets the request, so nothing the callback captured is kept until the next video.
        m_onWatched = nullptr;
    });
    return scrim;
}

void AdsDummyController::ShowBanner(BannerPos pos) {
    Vec2 anchor = pos == BannerPos::Top ? Vec2{0, 1} : Vec2{0, 0};
    RectLayout layout;
    layout.anchorMin = anchor;
    // Anchors from x 0 to 1 with a width delta of 0 stretch the strip across the parent. The pivot
    // shares the anchor's y, so the height grows inward from the chosen edge: up from 0, down from
    // 1.
    layout.anchorMax = {1, anchor.y};
    layout.pivot = {0.5f, anchor.y};
    layout.anchoredPosition = {0, 0};
    layout.sizeDelta = {0, engine::Canvas::kBannerHeight};
    m_banner->SetLayout(layout);
    m_banner->SetActive(true);
    Show();
}

void AdsDummyController::HideBanner() {
    m_banner->SetActive(false);
}

void AdsDummyController::ShowInterstitial() {
    m_interstitial->SetActive(true);
    // Brings the panel in front of the other adverts, whichever was shown last.
    m_interstitial->SetAsLastSibling();
    Show();
}

void AdsDummyController::ShowRewardVideo(std::function<void()> onWatched) {
    // Replaces the callback of an earlier request that was neither paid nor closed; that one never
    // runs.
    m_onWatched = std::move(onWatched);
    m_countdown = kRewardCountdown;
    // Refreshed before the panel appears, otherwise "Done" and an unlocked button left from the
    // previous video would show until the next update.
    RefreshCountdown();
    m_reward->SetActive(true);
    m_reward->SetAsLastSibling();
    Show();
}

void AdsDummyController::ShowNativeAd(int x, int y, int width, int height) {
    m_native->SetLayout(
        RectLayout::Anchored({0, 0}, {float(x), float(y)}, {float(width), float(height)}, {0, 0}));
    m_native->SetActive(true);
    Show();
}

void AdsDummyController::HideNativeAd() {
    m_native->SetActive(false);
}

void AdsDummyController::Update() {
    TopOverlay::Update();
    // Time runs only while the panel is open. Closing it early freezes the remaining seconds until
    // the next request resets them to kRewardCountdown.
    if (m_reward->activeSelf() && m_countdown > 0) {
        // Real time: the game's speed-up must not shorten a video.
        m_countdown = std::max(0.0f, m_countdown - engine::Time::unscaledDeltaTime());
        RefreshCountdown();
    }
}

void AdsDummyController::RefreshCountdown() {
    bool done = m_countdown <= 0;
    // Rounded up, so 2.1 seconds left reads "3" and "1" stays until zero; "Done" then appears in
    // the same call that unlocks the button.
    std::string text = done ? "Done" : std::to_string(int(std::ceil(m_countdown)));
    // Called every frame of the countdown, but the text changes only about once a second, so equal
    // text is not set again.
    if (text != m_countdownText->text())
        m_countdownText->SetText(std::move(text));
    m_rewardButton->SetInteractable(done);
}

}  // namespace decant
