#pragma once

#include <set>
#include <string>

#include "engine/singleton.h"
#include "flow/flow_hooks.h"
#include "puzzle/game_define.h"
#include "puzzle/puzzle_database.h"

namespace decant {

struct LevelData;

// The driver of the game scene: sets the scene up, starts ordinary, sign-in challenge and
// normal-challenge levels, finishes them, advances to the next level, counts login days, and
// holds the flow state the pages share. Static state lives in the one instance behind static
// accessors, so a test can build and tear down a whole scene.
//
// A level's kind follows from the two flags: neither (ordinary), enterChallengeLevel or
// enterNormalChallengeLevel.
class GameController : public engine::Singleton<GameController> {
public:
    GameController();
    ~GameController() override;

    // ----- scene -----
    // Set-up before the scene's first frame: frame rate, platform bridge, language, first-run
    // cosmetics, login day, level count, save, the board's pools and hooks, and the host's
    // message "GameController" . "ResetCashRules".
    void Awake();
    // Once every object of the scene exists: the start and flying-coin pages, the per-tier and
    // per-challenge record lists.
    void Start();
    // The back key, and the half-second tick.
    void Update() override;

    // ----- levels -----
    void StartLevel(int levelIndex);
    // `levelIndex` is the sign-in challenge's number; past the last challenge level the
    // challenges come round again from the first.
    void StartChallengeLevel(int levelIndex);
    // The challenge level that sign-in challenge number `challengeNumber` plays.
    static int SignInChallengeLevel(int challengeNumber);
    void StartNormalChallengeLevel(int levelIndex);
    // Ends the running level after the board is solved; ignored while the main page is closed, so
    // a level cannot finish twice.
    static void FinishLevel();
    // Leaves the current level for the next ordinary one (`withTransition` has no effect).
    static void NextLevel(bool withTransition = true);
    static void CalcuNextLevel(bool withTransition);
    // The record's half of CalcuNextLevel: the next ordinary level is chosen, stored and saved,
    // but not started. Its index, or -1 when the database holds none.
    static int AdvanceRecordToNextLevel();

    // The extra bottle on the board was paid for (from the stock or with coins). Should its level
    // be left unfinished, ReturnUnusedExtraBottle gives it back to the stock: the next board of
    // that level is built without it.
    static void NoteExtraBottlePaid() { Instance().m_extraBottlePaid = true; }
    static bool ExtraBottlePaid() { return Instance().m_extraBottlePaid; }
    void ReturnUnusedExtraBottle();

    // Counts a new login day against the date stored in the record, then stores today.
    void TimeCheck();
    // Extends the record's per-tier withdrawal flags to the number of cash tiers (the host calls
    // it by name).
    void ResetCashRules();
    // Called after rewards are granted; there is no player-data service to send to.
    static void UploadPlayerDataToServer() {}

    // "hh:mm:ss" with at least two digits each.
    static std::string invertTime(int leftseconds);
    // A uniform amount in [minimum, maximum), rounded to `Len` decimals, halves to even.
    static double GetRandomNumber(double minimum, double maximum, int Len);

    // ----- static properties -----
    static const PuzzleDatabase& LevelDatabase();
    static const decant::GameDefine& GameDefine();
    // The level on the board; null before the first start.
    static const decant::LevelData* LevelData() { return Instance().m_levelData; }
    // Its index in the list of its kind (ordinary, challenge or normal challenge), as started.
    static int LevelIndexOnBoard() { return Instance().m_levelIndexOnBoard; }

    static int CurLevelIndex() { return Instance().m_curLevelIndex; }
    static void SetCurLevelIndex(int index) { Instance().m_curLevelIndex = index; }
    static int CurChallengeLevelIndex() { return Instance().m_curChallengeLevelIndex; }
    static void SetCurChallengeLevelIndex(int index) {
        Instance().m_curChallengeLevelIndex = index;
    }
    static int CurNormalChallengeLevelIndex() { return Instance().m_curNormalChallengeLevelIndex; }
    static void SetCurNormalChallengeLevelIndex(int index) {
        Instance().m_curNormalChallengeLevelIndex = index;
    }
    static bool enterChallengeLevel() { return Instance().m_enterChallengeLevel; }
    static void SetEnterChallengeLevel(bool on) { Instance().m_enterChallengeLevel = on; }
    static bool enterNormalChallengeLevel() { return Instance().m_enterNormalChallengeLevel; }
    static void SetEnterNormalChallengeLevel(bool on) {
        Instance().m_enterNormalChallengeLevel = on;
    }
    // Why the last pour was refused: the board keeps the flags, the guide reads them here.
    static bool IsBottleFull();
    static bool IsColorWrong();
    static int retrySteps() { return Instance().m_retrySteps; }
    static void SetRetrySteps(int steps) { Instance().m_retrySteps = steps; }
    static float retryTime() { return Instance().m_retryTime; }
    static void SetRetryTime(float seconds) { Instance().m_retryTime = seconds; }
    // Writes "bottleClicked True" / "bottleClicked False".
    static bool BottleClicked() { return Instance().m_bottleClicked; }
    static void SetBottleClicked(bool clicked);
    static double CurPoolCash() { return Instance().m_curPoolCash; }
    static void SetCurPoolCash(double cash) { Instance().m_curPoolCash = cash; }
    static int redEnvelopeInterval() { return Instance().m_redEnvelopeInterval; }
    static void SetRedEnvelopeInterval(int levels) { Instance().m_redEnvelopeInterval = levels; }
    static bool getInsertRedEnvelope() { return Instance().m_getInsertRedEnvelope; }
    static void SetGetInsertRedEnvelope(bool got) { Instance().m_getInsertRedEnvelope = got; }
    static int newNormalChallengeEnteredIndex() {
        return Instance().m_newNormalChallengeEnteredIndex;
    }
    static void SetNewNormalChallengeEnteredIndex(int index) {
        Instance().m_newNormalChallengeEnteredIndex = index;
    }

    // ----- shared with the pages -----
    // Helps used in the current level.
    int itemUseCount() const { return m_itemUseCount; }
    void SetItemUseCount(int value) { m_itemUseCount = value; }
    void CountItemUse() { ++m_itemUseCount; }
    bool showInsertAD() const { return m_showInsertAD; }
    void SetShowInsertAD(bool value) { m_showInsertAD = value; }
    bool getRedEnvelope() const { return m_getRedEnvelope; }
    void SetGetRedEnvelope(bool value) { m_getRedEnvelope = value; }
    double envelopeCash() const { return m_envelopeCash; }
    void SetEnvelopeCash(double value) { m_envelopeCash = value; }
    float sliderAimValue() const { return m_sliderAimValue; }
    void SetSliderAimValue(float value) { m_sliderAimValue = value; }
    bool isWithdraw() const { return m_isWithdraw; }
    void SetIsWithdraw(bool value) { m_isWithdraw = value; }
    bool getChallengeCoin() const { return m_getChallengeCoin; }
    void SetGetChallengeCoin(bool value) { m_getChallengeCoin = value; }
    int tempChallengeCoinCount() const { return m_tempChallengeCoinCount; }
    void SetTempChallengeCoinCount(int value) { m_tempChallengeCoinCount = value; }
    bool isChallengePageOpen() const { return m_isChallengePageOpen; }
    void SetIsChallengePageOpen(bool value) { m_isChallengePageOpen = value; }
    bool isNormalChallengePageInit() const { return m_isNormalChallengePageInit; }
    void SetIsNormalChallengePageInit(bool value) { m_isNormalChallengePageInit = value; }
    bool skipLevelByAd() const { return m_skipLevelByAd; }
    void SetSkipLevelByAd(bool value) { m_skipLevelByAd = value; }
    bool firstShowBanner() const { return m_firstShowBanner; }
    void SetFirstShowBanner(bool value) { m_firstShowBanner = value; }

private:
    // Steps 5 to 7 of every start: a fresh level on the board under the main page.
    void BuildBoardAndOpenMain(int levelIndex);
    // An ordinary level that is not there: warn and move on to the next ordinary level, once.
    void SkipMissingLevel(int levelIndex);
    // A challenge level that is not there: warn and stay where the player is.
    void RefuseMissingChallenge(int levelIndex);
    void UnlockStarterCosmetics();

    const decant::LevelData* m_levelData = nullptr;
    int m_levelIndexOnBoard = 0;
    int m_curLevelIndex = 0;
    int m_curChallengeLevelIndex = 0;
    int m_curNormalChallengeLevelIndex = 0;
    bool m_enterChallengeLevel = false;
    bool m_enterNormalChallengeLevel = false;
    int m_retrySteps = 0;
    float m_retryTime = 0;
    bool m_bottleClicked = false;
    double m_curPoolCash = 0;
    int m_redEnvelopeInterval = 2;
    bool m_getInsertRedEnvelope = false;
    int m_newNormalChallengeEnteredIndex = 0;
    // The half-second tick; nothing in the game reads its flag yet.
    float m_updateTimer = 0;
    bool m_canRefresh = true;
    // Carried with the flow state; no page of the game uses them.
    float m_watchADTimes = 0;
    int m_offLineMinutes = 0;
    bool m_getChallengeEnvelope = false;
    double m_challengeEnvelopeCash = 0;
    // Shared with the pages through the accessors above.
    int m_itemUseCount = 0;
    bool m_showInsertAD = true;
    bool m_getRedEnvelope = false;
    double m_envelopeCash = 0;
    float m_sliderAimValue = 0;
    bool m_isWithdraw = false;
    bool m_getChallengeCoin = false;
    int m_tempChallengeCoinCount = 0;
    bool m_isChallengePageOpen = false;
    bool m_isNormalChallengePageInit = false;
    bool m_skipLevelByAd = false;
    bool m_firstShowBanner = true;
    // Set while a missing level is being skipped, so a second miss stops instead of recursing.
    bool m_skippingMissingLevel = false;
    bool m_extraBottlePaid = false;
    int m_hostToken = 0;
    // This game's way to its pages, and the empty slots already reported (flow_hooks.cpp).
    FlowHooks m_flowHooks;
    std::set<std::string> m_reportedFlowHooks;
    friend struct FlowHooks;  // the host's way to ResetCashRules; 0 when not registered
};

}  // namespace decant
