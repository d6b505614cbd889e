/*
 * Runs the page a level is played on: its labels, its buttons, the challenge clock and the adverts
 * around a level. The page object outlives a single level, so OnOpen first puts the widgets back
 * to their ordinary state and then narrows them for the current level, which makes the order of
 * its calls matter. Between openings, messenger events and a check in Update keep the labels
 * current. The button handlers test the board and the player's stock before they act, and open an
 * offer page when undos or extra bottles have run out.
 */
#include "ui/pages/main_page.h"

#include "board/game_events.h"

#include "board/bottles_manager.h"
#include "engine/sequence.h"
#include "engine/time.h"
#include "engine/tween_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "flow/game_controller.h"
#include "platform/ads/ads_define.h"
#include "platform/ads/ads_manager.h"
#include "puzzle/level_data.h"
#include "record/record_manager.h"
#include "record/time_controller.h"
#include "ui/audio_controller.h"
#include "ui/loc.h"
#include "ui/loc_text.h"
#include "ui/pages/dead_end_strip.h"
#include "ui/pages/guide_controller.h"
#include "ui/pages/hint_guide.h"
#include "ui/ui_controller.h"

namespace decant {

namespace {

// Level indexes (0-based) from which parts of the page come into play.
constexpr int kExtraBottleUnlockIndex = 2;
constexpr int kBannerIndex = 2;
// Index 4 is the fifth level.
constexpr int kChallengeUnlockIndex = 4;
constexpr int kSkipLevelIndex = 7;
constexpr int kInterstitialIndex = 9;
constexpr int kNormalChallengeUnlockIndex = 9;

constexpr float kNoStepsPulseScale = 1.15f;
constexpr float kNoStepsPulseHalfCycle = 0.8f;
constexpr float kRedPointPulseScale = 1.2f;
constexpr float kRedPointPulseHalfCycle = 1.0f;

// The hard tag in the palette's orange, the very hard one in its red: warm, and apart in
// lightness as well as hue.
constexpr engine::Color kHardMark = engine::Color::Hex("#E07A1F");
constexpr engine::Color kVeryHardMark = engine::Color::Hex("#D6332E");

// A marker picture on a help button: the extra bottle's "lockMarker", the skip's "adMarker"
// (advert not ready).
void ShowMarker(engine::Button& button, const char* marker, bool shown) {
    // A button without such a child is left as it is.
    if (engine::Node* node = button.Find(marker))
        node->SetActive(shown);
}

}  // namespace

// The layout comes first, since the calls after it dereference the buttons and the red point.
MainPage::MainPage() : UIBasePage(UIPageId::Main) {
    BuildLayout();
    RegisterListeners();
    WireButtons();
    // Started once and endless, one second each way; SetChallengeBtn only shows or hides the point
    // and leaves the pulse alone.
    m_redPointPulse = engine::Tween::ScaleTo(RedPoint, kRedPointPulseScale, kRedPointPulseHalfCycle)
                          .SetEase(engine::Ease::InOutSine)
                          .SetLoops(-1, engine::LoopType::Yoyo)
                          .SetUpdate(true)
                          .SetAmbient();
}

// The listeners capture this page, so one left behind would call into a destroyed object. Entries
// without an event name are passed over.
MainPage::~MainPage() {
    for (const auto& [event, handle] : m_listeners) {
        if (event)
            engine::Messenger::RemoveListener(event, handle);
    }
}

void MainPage::RegisterListeners() {
    using engine::Messenger;
    // Each entry keeps the event's name with its handle, as the destructor needs both to remove
    // the listener. A new subscription belongs in this table.
    m_listeners = {{
        {events::OnLevelUpdate.name,
         Messenger::AddListener(events::OnLevelUpdate, [this](int count) { UpdateLevel(count); })},
        {events::OnCoinUpdate.name,
         Messenger::AddListener(events::OnCoinUpdate, [this](int coins) { UpdateCoin(coins); })},
        {events::OnExtraBottleButton.name,
         Messenger::AddListener(events::OnExtraBottleButton,
                                [this](bool) { btnExtraBottle->SetInteractable(true); })},
        {events::OnExtraUndoButton.name,
         Messenger::AddListener(events::OnExtraUndoButton, [this] { UpdateUndoBtn(); })},
        {events::OnEnterChallengeLevel.name,
         Messenger::AddListener(events::OnEnterChallengeLevel,
                                [this](bool) { levelTitle->SetActive(false); })},
        {events::OnNoSteps.name,
         Messenger::AddListener(events::OnNoSteps, [this](bool) { NoStepsAnim(); })},
    }};
}

void MainPage::WireButtons() {
    btnReset->onClick.AddListener([this] { OnResetClick(); });
    btnUndo->onClick.AddListener([this] { OnUndoClick(); });
    btnExtraBottle->onClick.AddListener([this] { OnExtraBottleClick(); });
    btnMoreGame->onClick.AddListener([this] { OnMoreGameClick(); });
    btnSetting->onClick.AddListener([this] { OnSettingClick(); });
    btnSkipLevel->onClick.AddListener([this] { OnSkipLevelClick(); });
    btnShop->onClick.AddListener([this] { OnShop(); });
    btnChallenge->onClick.AddListener([this] { OnChallengeClick(); });
    btnExitChallenge->onClick.AddListener([this] { OnExitChallengeClick(); });
    btnNormalChallenge->onClick.AddListener([this] { OnNormalChallengeClick(); });
    btnTest->onClick.AddListener([this] { OnTestClick(); });
    btnHint->onClick.AddListener([this] { OnHintClick(); });
}

bool MainPage::InChallengeLevel() const {
    return GameController::enterChallengeLevel() || GameController::enterNormalChallengeLevel();
}

// ----- opening and closing -----

void MainPage::OnOpen() {
    // Read once per opening: the skip button's marker and its interactable state further down both
    // use this one answer.
    isRewardReady = AdsManager::IsRewardVideoReady();
    const int index = GameController::CurLevelIndex();
    // The hand belongs to the first level; there the guide itself decides when it shows.
    if (index != 0)
        guide->hand1->SetActive(false);
    challengeTitle->SetActive(false);
    textChallengeSteps->SetActive(false);
    if (InChallengeLevel()) {
        // What an earlier attempt was granted must not count here: the step counter and the clock
        // add these to the level's own limit. SetChallenge draws the counter later in this method,
        // so the reset has to come before it.
        GameController::SetRetrySteps(0);
        GameController::SetRetryTime(0);
        levelTitle->SetActive(false);
    } else {
        levelTitle->SetActive(true);
    }
    EnableExtraBottleAnimator();
    // UpdateExtraBottleBtn below takes this back on the first two levels, where the button is
    // still locked.
    btnExtraBottle->SetInteractable(true);
    // A challenge played before may have hidden these buttons, so they all come back first; the
    // calls further down hide what this level does not offer.
    btnChallenge->SetActive(true);
    btnShop->SetActive(true);
    btnNormalChallenge->SetActive(true);
    btnSkipLevel->SetActive(true);
    btnExitChallenge->SetActive(false);
    currentLevel = index;
    m_timeUpReported = false;
    // The clock starts from 0 or more seconds, so -1 makes sure that the first ShowClock writes
    // its text.
    m_shownClockSeconds = -1;

    RecordData& record = Record();
    UpdateLevel(record.MaxCurLevelIndex);
    UpdateHardMark();
    UpdateCoin(record.CoinCount());
    UpdateExtraBottleBtn();
    UpdateUndoBtn();

    GameController& flow = GameController::Instance();
    if (index >= kBannerIndex && flow.firstShowBanner()) {
        flow.SetFirstShowBanner(false);
        AdsManager::ShowBanner(AdsDefine::Level_Start, BannerPos::Bottom);
    }
    // Drops the advert steps still waiting from an earlier opening or a reset, so they cannot go
    // off in this level.
    engine::TweenManager::Kill(Timers());
    // A player who has just watched a video to skip a level is spared the interstitial once; the
    // flag is used up here.
    if (flow.skipLevelByAd()) {
        flow.SetSkipLevelByAd(false);
    } else if (index >= kInterstitialIndex && !InChallengeLevel() && !flow.isChallengePageOpen()) {
        // Requested without asking readiness: the advert facade decides.
        engine::Sequence::Create()
            .SetTarget(Timers())
            .AppendInterval(kInterstitialDelay)
            .AppendCallback([] { AdsManager::ShowInterstitial(AdsDefine::In_Level); });
    }

    // A stored speed of 0 is replaced by 1 before it is handed to the time controller, and the
    // record keeps the new value.
    if (record.SpeedUpScale == 0) {
        record.SpeedUpScale = 1;
        SaveRecord();
    }
    TimeController::SpeedUpGame(record.SpeedUpScale);

    SetChallengeBtn();
    SetNormalChallengeBtn();
    SetSkipLevelBtn();
    SetResetBtn();
    // Has to follow the button calls above: from index 7 on, SetSkipLevelBtn would bring back the
    // skip button that a challenge hides.
    if (InChallengeLevel())
        SetChallenge();
    SetNormalChallengeUnlock();
    SaveRecord();

    const LevelData* level = GameController::LevelData();
    // An extra bottle would upset the halves of a wall board, hidden colours or not.
    const bool tapLevel = level && (level->playType == PlayType::Tap || level->hasDividingWall);
    // A challenge without extra bottles keeps the button hidden that SetChallenge hid.
    const bool noExtraBottles =
        InChallengeLevel() && level && level->restrictType == RestrictType::Bottles;
    btnExtraBottle->SetActive(!tapLevel && !noExtraBottles);
    guide->ShowLevelIntro();

    ShowMarker(*btnSkipLevel, "adMarker", !isRewardReady);
    btnSkipLevel->SetInteractable(isRewardReady);
    // Only an advert pays for a skip: without adverts the button would never work.
    if (!AdsManager::HasAdverts())
        btnSkipLevel->SetActive(false);
    ArrangeHelpRow();
}

void MainPage::OnClose() {
    // The no-steps pulse may have left the button at any size up to 1.15.
    btnExtraBottle->SetLocalScale({1, 1});
    btnExtraBottle->SetActive(true);
    // OnOpen hides the challenge title and the step counter but not the clock, so a timed level's
    // clock has to be put away here.
    textChallengeTimeClock->SetActive(false);
}

// ----- every frame -----

void MainPage::Update() {
    if (!m_firstFrameDone) {
        m_firstFrameDone = true;
        btnMoreGame->SetActive(false);
    }
    if (!GameController::LevelData())
        return;
    // Joins the hint search's verdict with the state of the board's check on each frame, so the
    // strip follows the board without an event of its own.
    deadEndStrip->Refresh(hintGuide->SaysLost(), BottlesManager::Instance().check().watching());
    updateTimer += engine::Time::deltaTime();
    // The stock's label has no event with a number to listen to, so it is read again at this
    // interval; bottles granted by another page show up here.
    if (updateTimer >= kExtraBottleRefreshSeconds) {
        updateTimer = 0;
        UpdateExtraBottleBtn();
    }
    RunChallengeClock();
}

// Counts a timed level down and opens the failure page once per run-out. The clock stays on show
// but does not move until a bottle has been clicked.
void MainPage::RunChallengeClock() {
    const LevelData* level = GameController::LevelData();
    if (!level || level->restrictType != RestrictType::Time)
        return;
    const float retryTime = GameController::retryTime();
    // The two are added at each reading, so extra time works even after a run-out: a clock at
    // -0.02 with 30 seconds granted has 29.98 left.
    const float left = ChallengeTimeClock + retryTime;
    // Past zero everything rests until a retry raises the sum again. Exactly zero still goes
    // through, which is why the flag below is needed.
    if (left < 0)
        return;
    // A retry that grants more time arms the failure page again.
    if (left > 0)
        m_timeUpReported = false;
    ShowClock(int(left));
    if (!GameController::BottleClicked())
        return;
    ChallengeTimeClock -= engine::Time::deltaTime();
    const float now = ChallengeTimeClock + retryTime;
    // The cast drops the fraction: 59.98 reads as 59, and -0.02 as 0.
    ShowClock(int(now));
    if (now <= 0 && !m_timeUpReported) {
        // Once per run-out, even when the clock lands exactly on zero and is read again.
        m_timeUpReported = true;
        UIController::Open(UIPageId::ChallengeLevelFailed);
    }
}

// Only when the whole second changes: the clock runs every frame.
void MainPage::ShowClock(int seconds) {
    if (seconds == m_shownClockSeconds)
        return;
    m_shownClockSeconds = seconds;
    textChallengeTimeClock->SetText(GameController::invertTime(seconds));
}

// ----- labels and buttons -----

void MainPage::UpdateLevel(int levelCount) {
    // The record counts from 0, the player from 1: index 0 reads as level 1.
    textLevel->SetText(" " + std::to_string(levelCount + 1) + " ");
}

void MainPage::UpdateHardMark() {
    const LevelData* level = GameController::LevelData();
    // Challenges show no tag even when their level data carries a mark, and neither does a page
    // without a level.
    const HardMark mark = level && !InChallengeLevel() ? level->hardMark : HardMark::None;
    hardMarkTag->SetActive(mark != HardMark::None);
    if (mark == HardMark::None)
        return;
    const bool veryHard = mark == HardMark::VeryHard;
    textHardMark->SetTerm(veryHard ? "idt_VeryHardLevel" : "idt_HardLevel");
    hardMarkTag->SetColor(veryHard ? kVeryHardMark : kHardMark);
}

void MainPage::UpdateCoin(int coins) {
    textCoin->SetText(Loc::CountText(coins));
}

void MainPage::UpdateUndoBtn() {
    textUndoTimes->SetText(std::to_string(Record().UndoTimes()));
}

void MainPage::UpdateExtraBottleBtn() {
    // Below index 2, the third level, the button is locked and the method ends before the stock is
    // written.
    if (GameController::CurLevelIndex() < kExtraBottleUnlockIndex) {
        ShowMarker(*btnExtraBottle, "lockMarker", true);
        btnExtraBottle->SetInteractable(false);
        return;
    }
    ShowMarker(*btnExtraBottle, "lockMarker", false);
    btnExtraBottle->SetInteractable(true);
    textExtraBottle->SetText(std::to_string(Record().BottleAmount()));
}

void MainPage::SetChallengeBtn() {
    const bool unlocked = GameController::CurLevelIndex() >= kChallengeUnlockIndex;
    textChallengeState->SetActive(unlocked);
    textChallengeLockState->SetActive(!unlocked);
    btnChallenge->SetInteractable(unlocked);
    // The point shows while fewer rewards than login days are on record: 2 against 3 shows it, 3
    // against 3 does not. While the button is locked the point keeps its state.
    if (unlocked)
        RedPoint->SetActive(Record().GETRewardTimes < Record().loginDayNum);
}

void MainPage::SetNormalChallengeBtn() {
    const bool unlocked = GameController::CurLevelIndex() >= kNormalChallengeUnlockIndex;
    textNormalChallengeState->SetActive(unlocked);
    textNormalChallengeLockState->SetActive(!unlocked);
    btnNormalChallenge->SetInteractable(unlocked);
}

void MainPage::SetSkipLevelBtn() {
    btnSkipLevel->SetActive(GameController::CurLevelIndex() >= kSkipLevelIndex &&
                            AdsManager::HasAdverts());
}

void MainPage::SetResetBtn() {
    btnReset->SetActive(!InChallengeLevel());
}

// Turns the page over to a challenge: the ways into other levels go, the exit comes, and the
// level's restriction decides which limit is shown. Called from OnOpen only in a challenge level.
void MainPage::SetChallenge() {
    btnChallenge->SetActive(false);
    btnNormalChallenge->SetActive(false);
    btnSkipLevel->SetActive(false);
    btnExitChallenge->SetActive(true);
    TimeController::StartGame();
    const LevelData* level = GameController::LevelData();
    if (!level)
        return;
    switch (level->restrictType) {
        case RestrictType::Time:
            challengeTitle->SetActive(false);
            // Filled anew at each opening, as RunChallengeClock uses up this very value.
            ChallengeTimeClock = float(level->time);
            textChallengeTimeClock->SetActive(true);
            break;
        case RestrictType::Steps:
            challengeTitle->SetActive(true);
            textChallengeSteps->SetActive(true);
            UpdateChallengeSteps();
            break;
        case RestrictType::Bottles:
            challengeTitle->SetActive(false);
            btnExtraBottle->SetActive(false);
            break;
        case RestrictType::None:
            challengeTitle->SetActive(false);
            break;
    }
}

void MainPage::SetNormalChallengeUnlock() {
    const int index = GameController::CurLevelIndex();
    // The offer has been made on this level already.
    if (GameController::newNormalChallengeEnteredIndex() == index)
        return;
    const auto& unlockLevels = GameController::LevelDatabase().normalChallengeUnlockLevel;
    for (size_t i = 0; i < unlockLevels.size(); ++i) {
        // The table counts levels from 1 while the index starts at 0, so an entry of 10 matches
        // index 9. Entries whose reward has been taken are passed over.
        if (unlockLevels[i] != index + 1 || Record().IsRewardGot(int(i)))
            continue;
        GameController::SetCurNormalChallengeLevelIndex(int(i));
        // Noted before the page opens: OnOpen runs this method each time, and the check at the top
        // then keeps the same level from offering it again.
        GameController::SetNewNormalChallengeEnteredIndex(index);
        UIController::Open(UIPageId::FirstNormalChallenge);
    }
}

void MainPage::UpdateChallengeSteps() {
    // The page controller's main page; none while it is not built.
    const MainPage* page =
        UIController::HasInstance() ? UIController::GetPage<MainPage>(UIPageId::Main) : nullptr;
    engine::Text* counter = page ? page->m_textChallengeStepsCount : nullptr;
    const LevelData* level = GameController::LevelData();
    if (!counter || !level)
        return;
    // A level of 20 steps with 5 granted and 8 moves on the stack has 20 + 5 - 8 = 17 left. A move
    // taken off the stack gives its step back.
    const int left =
        level->steps + GameController::retrySteps() - int(BottlesManager::MoveOpStack().size());
    counter->SetText(std::to_string(left));
}

// The animator and the no-steps pulse take turns on this button. The scale is reset because a
// pulse killed halfway would leave the button enlarged.
void MainPage::EnableExtraBottleAnimator() {
    btnExtraBottleAnimator.enabled = true;
    m_noStepsPulse.Kill();
    btnExtraBottle->SetLocalScale({1, 1});
}

void MainPage::NoStepsAnim() {
    // A locked button is not worth pointing at, so the first two levels show no pulse.
    if (!btnExtraBottle->interactable())
        return;
    btnExtraBottleAnimator.enabled = false;
    // The event can come more than once; without this, each one would add another endless pulse to
    // the button.
    m_noStepsPulse.Kill();
    m_noStepsPulse =
        engine::Tween::ScaleTo(btnExtraBottle, kNoStepsPulseScale, kNoStepsPulseHalfCycle)
            .SetEase(engine::Ease::InOutSine)
            .SetLoops(-1, engine::LoopType::Yoyo)
            .SetUpdate(true)
            .SetAmbient();
}

// ----- buttons -----

void MainPage::OnResetClick() {
    // While a bottle is active the tap is dropped before anything is counted or heard.
    if (BottleController::ActiveBottleCount() != 0)
        return;
    GameController::Instance().CountItemUse();
    AudioController::PlayClick();
    BottlesManager::Instance().ResetBottles();
    guide->RestartFirstLevelGuide();
    UpdateExtraBottleBtn();
    // Readiness is asked after the delay, when the advert would show. The step belongs to
    // Timers(), so the next opening of the page cancels it.
    engine::Sequence::Create().SetTarget(Timers()).AppendInterval(kReviveDelay).AppendCallback([] {
        if (AdsManager::IsInterstitialReady())
            AdsManager::ShowInterstitial(AdsDefine::Revive);
    });
}

void MainPage::OnUndoClick() {
    AudioController::PlayClick();
    if (BottleController::ActiveBottleCount() != 0)
        return;
    RecordData& record = Record();
    // With undos in stock, an empty move stack ends the tap here. With none left the tap goes on
    // to the offer page, even when there is no move to take back.
    if (BottlesManager::MoveOpStack().empty() && record.UndoTimes() > 0)
        return;
    if (record.UndoTimes() <= 0) {
        UIController::Open(UIPageId::ExtraUndo);
        return;
    }
    // Asked before the stock is touched, so a refused undo costs nothing.
    if (!BottlesManager::CanUndo())
        return;
    BottlesManager::Instance().Undo();
    record.SetUndoTimes(record.UndoTimes() - 1);
    SaveRecord();
    UpdateUndoBtn();
    GameController::Instance().CountItemUse();
    // The last move is gone and the board is back at its start, so the first-level hand begins
    // again.
    if (BottlesManager::MoveOpStack().empty())
        guide->RestartFirstLevelGuide();
}

void MainPage::OnExtraBottleClick() {
    // A full board or an active bottle takes no extra bottle: the guide's text answers the tap and
    // the stock stays as it is.
    if (BottleController::ActiveBottleCount() != 0 ||
        int(BottlesManager::bottleControllers().size()) >= kMaxBottles) {
        guide->BottleTapGuideDisplay();
        return;
    }
    // The tap has answered the no-steps pulse, so it ends here even if only the offer page opens.
    EnableExtraBottleAnimator();
    AudioController::PlayClick();
    RecordData& record = Record();
    if (record.BottleAmount() == 0) {
        UIController::Open(UIPageId::ExtraBottle);
        return;
    }
    GameController::Instance().CountItemUse();
    // The stock is lowered and saved before the board gets its bottle.
    record.SetBottleAmount(record.BottleAmount() - 1);
    textExtraBottle->SetText(std::to_string(record.BottleAmount()));
    SaveRecord();
    BottlesManager::Instance().AddEmptyBottle();
    GameController::NoteExtraBottlePaid();
}

void MainPage::OnSkipLevelClick() {
    // The reward's callback captures nothing of the page, so it does not matter whether the page
    // is still open when the video ends.
    AdsManager::ShowRewardVideo(AdsDefine::RewardSkipLevel, [] {
        RecordData& record = Record();
        record.totalADNum += 1;
        SaveRecord();
        // Set before the next level is asked for, so the flag is up when OnOpen reads it and
        // leaves out the interstitial.
        GameController::Instance().SetSkipLevelByAd(true);
        GameController::NextLevel(true);
    });
}

void MainPage::OnShop() {
    AudioController::PlaySound(AudioController::Sounds().Open);
    UIController::Open(UIPageId::Shop);
}

void MainPage::OnSettingClick() {
    AudioController::PlayClick();
    UIController::Open(UIPageId::Info);
}

void MainPage::OnChallengeClick() {
    // While this flag is set, OnOpen schedules no interstitial.
    GameController::Instance().SetIsChallengePageOpen(true);
    AudioController::PlayClick();
    UIController::Open(UIPageId::Challenge);
}

void MainPage::OnNormalChallengeClick() {
    AudioController::PlayClick();
    UIController::Open(UIPageId::NormalChallenge);
}

void MainPage::OnExitChallengeClick() {
    AudioController::PlayClick();
    UIController::Open(UIPageId::ChallengeLevelExit);
}

void MainPage::OnHintClick() {
    AudioController::PlayClick();
    // The click is heard, but no hint is looked for while a bottle is active.
    if (BottleController::ActiveBottleCount() != 0)
        return;
    // With hintFreeLevels at 5, indexes 0 to 4 get the hint free; from index 5 on it is paid for.
    hintGuide->Request(GameController::CurLevelIndex() <
                       GameController::GameDefine().hintFreeLevels);
}

// Both grants of the hint's offer page end here, and the guide then shows the move for the board
// as it stands.
void MainPage::ShowPaidHint() {
    hintGuide->Granted();
}

// True when a tap on the button could lead to a bottle: it is shown, unlocked, and the board has
// room. The stock is not asked, since a tap with none left still opens the offer.
bool MainPage::ExtraBottleOffered() {
    const MainPage* page =
        UIController::HasInstance() ? UIController::GetPage<MainPage>(UIPageId::Main) : nullptr;
    return page && page->btnExtraBottle->activeSelf() && page->btnExtraBottle->interactable() &&
           int(BottlesManager::bottleControllers().size()) < kMaxBottles;
}

// Refreshes the strip at once with the same two answers that Update uses, rather than leaving it
// until the next frame. Without a page controller or a built page it does nothing.
void MainPage::OnBoardRebuilt() {
    if (!UIController::HasInstance())
        return;
    MainPage* page = UIController::GetPage<MainPage>(UIPageId::Main);
    if (page && page->deadEndStrip)
        page->deadEndStrip->Refresh(page->hintGuide->SaysLost(),
                                    BottlesManager::Instance().check().watching());
}

void MainPage::OnMoreGameClick() {
    AudioController::PlayClick();
}

void MainPage::OnTestClick() {
    RecordData& record = Record();
    record.totalADNum += 1;
    GameController::UploadPlayerDataToServer();
    GameController::FinishLevel();
    // One more login day can make the red point show at the next opening, as SetChallengeBtn
    // compares this number with the rewards taken.
    record.loginDayNum += 1;
}

}  // namespace decant
