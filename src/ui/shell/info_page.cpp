/*
 * Runs the settings page: it shows the current sound, speed and switch states, passes taps on to
 * the services behind them, and fades and scales the page in and out. The constructor builds the
 * layout, then wires buttons, and leaves the page invisible. OnOpen reads every state afresh, so
 * changes made while the page was closed show up. Closing starts in OnCloseClick, which plays the
 * animation, while OnClose decides whether the banner returns.
 */
#include "ui/shell/info_page.h"

#include <fmt/format.h>

#include <optional>

#include "engine/log.h"
#include "engine/platform_services.h"
#include "engine/time.h"
#include "engine/tween.h"
#include "engine/tween_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "flow/dead_end_warning_setting.h"
#include "flow/game_controller.h"
#include "flow/quick_taps_setting.h"
#include "platform/ads/ads_define.h"
#include "platform/ads/ads_manager.h"
#include "platform/app_manager.h"
#include "record/record_manager.h"
#include "record/time_controller.h"
#include "ui/audio_controller.h"
#include "ui/glyph_pictures.h"
#include "ui/loc_text.h"
#include "ui/shell/shell_style.h"
#include "ui/ui_controller.h"

namespace decant {

InfoPage::InfoPage() : UIBasePage(UIPageId::Info) {
    // The layout must come first: the wiring and the lines after it dereference the widget
    // pointers it sets.
    BuildLayout();
    WireButtons();
    versionCode->SetText(engine::PlatformServices::Current().AppVersion());
    // The page is its own canvas group, so fading it fades everything on it.
    canvasGroup = this;
    trans->SetLocalScale({0, 0});
    canvasGroup->SetAlpha(0);
}

void InfoPage::WireButtons() {
    closeBtn->onClick.AddListener([this] { OnCloseClick(); });
    soundBtn->onClick.AddListener([this] { OnSoundBtnClick(); });
    userProtocol->onClick.AddListener([this] { OnUserProtocolClick(); });
    privacyPolicy->onClick.AddListener([this] { OnPrivacyPolicyClick(); });
    // Despite its name, this button switches the game speed and does not open the shop.
    shopBtn->onClick.AddListener([this] { OnSpeedUpClick(); });
}

void InfoPage::OnOpen() {
    // OnCloseClick leaves the flag set, so without this reset a reopened page would ignore its
    // close button.
    m_closing = false;
    AnimateOpen(trans);
    kefuInfo->SetActive(false);
    ShowSound(AudioController::SoundEnabled());
    AdsManager::HideBanner();
    // An ad that is not ready is skipped; the page does not wait for it.
    if (AdsManager::IsInterstitialReady())
        AdsManager::ShowInterstitial(AdsDefine::In_Level);
    ShowSpeed(RecordManager::RecordData().SpeedUpScale != 1);
    ShowQuickTaps(quick_taps::Chosen());
    ShowDeadEndWarning(dead_end_warning::Chosen());
}

void InfoPage::OnCloseClick() {
    // A second press while the page shrinks would close it, and bring the banner back, twice.
    if (m_closing)
        return;
    m_closing = true;
    AudioController::PlaySound(AudioController::Sounds().Click);
    // A press during the opening animation would otherwise leave two tweens pulling the same
    // values in opposite directions. The fade is targeted at the page and the scale at the panel,
    // hence two calls.
    engine::TweenManager::Kill(this);
    engine::TweenManager::Kill(trans);
    // Fades from whatever alpha the page has now, so closing half way through the opening does not
    // jump to full opacity first.
    engine::Tween::To([this] { return canvasGroup->alpha(); },
                      [this](float a) { canvasGroup->SetAlpha(a); }, 0.0f, kScaleSeconds)
        .SetTarget(this)
        .SetUpdate(true);
    AnimateClose(trans);
}

void InfoPage::OnClose() {
    // The level index is read at closing time. Indices 0 and 1 leave the banner hidden.
    if (GameController::CurLevelIndex() >= kBannerFromLevelIndex)
        AdsManager::ShowBanner("", BannerPos::Bottom);
}

void InfoPage::OnSoundBtnClick() {
    AudioController::ToggleSound(!AudioController::SoundEnabled());
    // Reads the state back after the toggle, so the picture shows what the controller actually
    // holds.
    ShowSound(AudioController::SoundEnabled());
}

void InfoPage::OnUserProtocolClick() {
    AudioController::PlaySound(AudioController::Sounds().Click);
    AppManager::ShowUserProtocolDetail();
}

void InfoPage::OnPrivacyPolicyClick() {
    AudioController::PlaySound(AudioController::Sounds().Click);
    AppManager::ShowPrivacyPolicyDetail();
}

void InfoPage::OnSpeedUpClick() {
    AudioController::PlaySound(AudioController::Sounds().Click);
    RecordData& record = RecordManager::RecordData();
    // Odd factors (1, and any other a record may hold) go to double speed, even ones to normal.
    const bool doubleSpeed = record.SpeedUpScale % 2 != 0;
    // `record` is a reference, so this changes the live record: 1 becomes 2, and 2 becomes 1. Save
    // at the end writes out the new factor.
    record.SpeedUpScale = doubleSpeed ? 2 : 1;
    ShowSpeed(doubleSpeed);
    TimeController::SpeedUpGame(record.SpeedUpScale);
    engine::Log::Info(fmt::format("Time.timeScale {:g}", engine::Time::timeScale()));
    RecordManager::Instance().Save();
}

void InfoPage::OnUserCenterClick() {
    AudioController::PlaySound(AudioController::Sounds().Open);
    UIController::Open(UIPageId::Shop);
}

void InfoPage::ShowSound(bool on) {
    const UIDefine& define = UIController::UIDefine();
    const std::string& picture = on ? define.soundOn : define.soundOff;
    engine::TextureRef sprite = UIController::GetUISprite(picture);
    soundImage->SetSprite(sprite);
    // With no sprite the image is made transparent, so that only its glyph child is seen and not a
    // blank rectangle.
    soundImage->SetColor(sprite ? engine::Color::White() : engine::Color::Clear());
    std::optional<uint32_t> glyph;
    if (!sprite) {
        // The fallbacks run in order: the atlas sprite, the glyph matching the picture's name,
        // then a fixed volume glyph with a warning in the log.
        glyph = GlyphPicture(picture);
        if (!glyph) {
            engine::Log::Warning("InfoPage: UIDefine names no picture \"" + picture +
                                 "\" for the sound button");
            glyph = on ? shell_style::icon::kVolumeUp : shell_style::icon::kVolumeOff;
        }
    }
    auto* icon = soundImage->FindAs<engine::Text>("icon");
    icon->SetActive(glyph.has_value());
    if (glyph)
        icon->SetText(engine::Text::Icon(*glyph));
    // The mark is needed only for a glyph with the sound off; a sprite has its own picture for
    // that state. Both "icon" and "muteMark" must exist under the image.
    soundImage->Find("muteMark")->SetActive(glyph && !on);
}

void InfoPage::ShowSpeed(bool doubleSpeed) {
    // The marker is found by position, so adding or reordering the button's children in the layout
    // changes what is shown here.
    shopBtn->child(1)->SetActive(doubleSpeed);
    textSpeedUp->SetTerm(doubleSpeed ? "Speed2" : "Speed1");
}

}  // namespace decant
