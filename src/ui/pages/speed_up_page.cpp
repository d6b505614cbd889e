/*
 * Lets the player choose normal or double game speed and shows the time left. OnOpen marks the
 * saved choice, Update keeps the countdown text current, and both speed buttons pass through
 * ChooseSpeed, which stores the choice, applies it, saves and closes the page.
 */
#include "ui/pages/speed_up_page.h"

#include <fmt/format.h>

#include "engine/log.h"
#include "engine/time.h"
#include "engine/tween_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "flow/game_controller.h"
#include "record/record_manager.h"
#include "record/time_controller.h"
#include "ui/audio_controller.h"

namespace decant {

SpeedUpPage::SpeedUpPage() : UIBasePage(UIPageId::SpeedUp) {
    BuildLayout();
    _canvasGroup = this;
    _trans->SetLocalScale({0, 0});
    _canvasGroup->SetAlpha(0);
    returnBtn->onClick.AddListener([this] { Close(); });
    normalSpeedBtn->onClick.AddListener([this] { OnNormalSpeed(); });
    doubleSpeedBtn->onClick.AddListener([this] { OnDoubleSpeed(); });
}

void SpeedUpPage::OnOpen() {
    AnimateOpen(_trans);
    const int scale = Record().SpeedUpScale;
    // Every stored value other than 2 counts as normal speed, so exactly one mark is on.
    normalSpeedMark->SetActive(scale != 2);
    doubleSpeedMark->SetActive(scale == 2);
    // A count of 0 or more differs from -1, so the Update below writes the text at once, even if
    // the same second was shown last time.
    m_shownSeconds = -1;
    Update();
}

void SpeedUpPage::Update() {
    // The text changes once a second; rebuilding it every frame would allocate for nothing.
    const int seconds = int(Record().LeftTime);
    // The cast above drops the fraction: 59.9 and 59.1 both give 59, and the text stays as it is.
    if (seconds == m_shownSeconds)
        return;
    m_shownSeconds = seconds;
    timeText->SetText(GameController::invertTime(seconds));
}

void SpeedUpPage::ChooseSpeed(int scale) {
    AudioController::PlayClick();
    Record().SpeedUpScale = scale;
    TimeController::SpeedUpGame(scale);
    if (scale == 2)
        engine::Log::Info(fmt::format("Time.timeScale {:g}", engine::Time::timeScale()));
    SaveRecord();
    Close();
}

void SpeedUpPage::OnNormalSpeed() {
    ChooseSpeed(1);
}

void SpeedUpPage::OnDoubleSpeed() {
    ChooseSpeed(2);
}

void SpeedUpPage::Close() {
    AudioController::PlayClick();
    // A close pressed while the page still scales in wins over the opening.
    engine::TweenManager::Kill(_trans);
    AnimateClose(_trans);
}

}  // namespace decant
