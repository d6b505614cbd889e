#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "record/insertion_ordered_map.h"

namespace decant {

// Everything the game remembers about the player between runs. The members are declared in the
// order the record file carries them: the plain fields first, then the properties. Quantities are
// changed through the setters, which clamp and announce; loading a file goes through them too.
class RecordData {
public:
    int32_t MaxCurLevelIndex = 0;  // ordinary levels advanced: the level number the player sees
    int32_t totalADNum = 0;        // rewarded adverts watched
    int32_t nowWalletContentIndex = 0;
    std::vector<bool> GetRMB;  // one flag per cash tier
    int32_t bottleFull = 0;    // times the full-bottle hint was shown
    int32_t colorWrong = 0;    // times the wrong-colour hint was shown
    // Local calendar moment of the last login-day check.
    int32_t year = 0;
    int32_t month = 0;
    int32_t day = 0;
    int32_t hour = 0;
    int32_t minute = 0;
    int32_t RedEnvelopeInterval = 2;  // levels between red-envelope offers
    bool RatePageClicked = false;
    float LeftTime = 0;          // seconds of speed-up time left
    int32_t SpeedUpScale = 1;    // 1 normal, 2 double speed
    int32_t loginDayNum = 1;     // distinct login days
    int32_t GETRewardTimes = 0;  // sign-in challenges completed
    int32_t NormalChallengeIndex = 0;
    bool NormalChallengeClicked = false;
    int64_t offLineTime = 0;  // binary time form of the last pause or quit; 0 = never
    bool PrivacyAgree = false;
    bool isFirstLoginBindWx = false;
    std::vector<bool> normalChallengeAdWatched;  // one flag per normal challenge

    static constexpr int32_t kMaxCoinCount = 99999;

    bool IsRateShowed() const { return m_isRateShowed; }
    void SetIsRateShowed(bool value) { m_isRateShowed = value; }

    int32_t CurLevelIndex() const { return m_curLevelIndex; }
    // Announces "OnLevelUpdate" with MaxCurLevelIndex, which the flow raises before it moves on,
    // so the label shows the new level number.
    void SetCurLevelIndex(int32_t value);

    int32_t CoinCount() const { return m_coinCount; }
    // At most kMaxCoinCount; announces "OnCoinUpdate" and then "OnFirstGuideUpdate".
    void SetCoinCount(int32_t value);

    int32_t UndoTimes() const { return m_undoTimes; }
    void SetUndoTimes(int32_t value) { m_undoTimes = value; }

    int32_t BottleAmount() const { return m_bottleAmount; }
    // Capped by the tuning record's emptyBottleLimit as it stands at the moment of the call.
    void SetBottleAmount(int32_t value);

    // Cosmetic names are null until first chosen; the file keeps that distinction.
    const std::optional<std::string>& SelectedBottleName() const { return m_selectedBottleName; }
    void SetSelectedBottleName(std::optional<std::string> name) {
        m_selectedBottleName = std::move(name);
    }
    std::vector<std::string>& UnlockedBottleNames() { return m_unlockedBottleNames; }
    const std::vector<std::string>& UnlockedBottleNames() const { return m_unlockedBottleNames; }
    void SetUnlockedBottleNames(std::vector<std::string> names) {
        m_unlockedBottleNames = std::move(names);
    }

    const std::optional<std::string>& SelectedBgName() const { return m_selectedBgName; }
    void SetSelectedBgName(std::optional<std::string> name) { m_selectedBgName = std::move(name); }
    std::vector<std::string>& UnlockBgNames() { return m_unlockBgNames; }
    const std::vector<std::string>& UnlockBgNames() const { return m_unlockBgNames; }
    void SetUnlockBgNames(std::vector<std::string> names) { m_unlockBgNames = std::move(names); }

    const std::optional<std::string>& SelectCapName() const { return m_selectCapName; }
    void SetSelectCapName(std::optional<std::string> name) { m_selectCapName = std::move(name); }
    std::vector<std::string>& UnlockedCapNames() { return m_unlockedCapNames; }
    const std::vector<std::string>& UnlockedCapNames() const { return m_unlockedCapNames; }
    void SetUnlockedCapNames(std::vector<std::string> names) {
        m_unlockedCapNames = std::move(names);
    }

    double CashPool() const { return m_cashPool; }
    // Never negative (nor NaN); announces "OnCashUpdate" with the stored value.
    void SetCashPool(double value);

    // Reading it with two or more skips stretches the red-envelope interval to 4 first. The read
    // is the rule's trigger, so this getter is not const (a save writes the stored count).
    int32_t SkipRedEnvelopeCount();
    void SetSkipRedEnvelopeCount(int32_t value) { m_skipRedEnvelopeCount = value; }
    // The stored count without the getter's rule (for checks that must not change the record).
    int32_t StoredSkipRedEnvelopeCount() const { return m_skipRedEnvelopeCount; }

    // Per normal-challenge index: its reward has been collected.
    InsertionOrderedMap<int32_t, bool>& NormalChallengeRewardGet() {
        return m_normalChallengeRewardGet;
    }
    const InsertionOrderedMap<int32_t, bool>& NormalChallengeRewardGet() const {
        return m_normalChallengeRewardGet;
    }
    void SetNormalChallengeRewardGet(InsertionOrderedMap<int32_t, bool> flags) {
        m_normalChallengeRewardGet = std::move(flags);
    }

    // Unlock lists hold each name once; comparisons are exact and case-sensitive.
    bool IsBottleUnlocked(const std::string& name) const;
    void UnlockBottle(const std::string& name);
    bool IsBgUnlocked(const std::string& name) const;
    void UnlockBg(const std::string& name);
    bool IsCapUnlocked(const std::string& name) const;
    void UnlockCap(const std::string& name);

    void GetReward(int32_t id) { m_normalChallengeRewardGet[id] = true; }
    // A missing id is added as false, so the next save lists it.
    bool IsRewardGot(int32_t id) { return m_normalChallengeRewardGet[id]; }

private:
    bool m_isRateShowed = false;
    int32_t m_curLevelIndex = 0;
    int32_t m_coinCount = 0;
    int32_t m_undoTimes = 5;
    int32_t m_bottleAmount = 0;
    std::optional<std::string> m_selectedBottleName;
    std::vector<std::string> m_unlockedBottleNames;
    std::optional<std::string> m_selectedBgName;
    std::vector<std::string> m_unlockBgNames;
    std::optional<std::string> m_selectCapName;
    std::vector<std::string> m_unlockedCapNames;
    double m_cashPool = 0;
    int32_t m_skipRedEnvelopeCount = 0;
    InsertionOrderedMap<int32_t, bool> m_normalChallengeRewardGet;
};

}  // namespace decant
