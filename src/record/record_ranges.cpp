#include "record/record_ranges.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "board/game_content.h"
#include "engine/log.h"
#include "puzzle/float_text.h"

namespace decant {

namespace {

class RangeCheck {
public:
    // `value` brought into [low, high]; a warning names the member when it moved.
    int32_t Int(const char* member, int32_t value, int32_t low, int32_t high) {
        if (value >= low && value <= high)
            return value;
        int32_t used = std::clamp(value, low, high);
        Warn(member, std::to_string(value), std::to_string(low) + " to " + std::to_string(high),
             std::to_string(used));
        return used;
    }

    double Number(const char* member, double value, double low, double high) {
        if (value >= low && value <= high)
            return value;
        // NaN compares false both ways and lands on the low end.
        double used = value > high ? high : low;
        Warn(member, FloatText(float(value)),
             FloatText(float(low)) + " to " + FloatText(float(high)), FloatText(float(used)));
        return used;
    }

    void Warn(const char* member, const std::string& loaded, const std::string& range,
              const std::string& used) {
        ++m_changed;
        engine::Log::Warning("RecordManager: loaded " + std::string(member) + " " + loaded +
                             " is outside " + range + "; using " + used);
    }

    int changed() const { return m_changed; }

private:
    int m_changed = 0;
};

// The last valid index of a table, or the counter ceiling when the table is empty (nothing to
// index, but the value must still be safe to count with).
int32_t LastIndex(int32_t count) {
    return count > 0 ? count - 1 : RecordLimits::kMaxCounter;
}

// A count of entries done: at most all of them.
int32_t MaxDone(int32_t count) {
    return count > 0 ? count : RecordLimits::kMaxCounter;
}

}  // namespace

RecordLimits RecordLimits::FromGameContent() {
    const PuzzleDatabase& database = GameContent::LevelDatabase();
    RecordLimits limits;
    limits.levelCount = int32_t(database.LevelData.size());
    limits.challengeLevelCount = int32_t(database.ChallengeLevelData.size());
    limits.normalChallengeLevelCount = int32_t(database.NormalChallengeLevelData.size());
    limits.cashTierCount = int32_t(database.cashRules.size());
    limits.emptyBottleLimit = GameContent::GameDefine().emptyBottleLimit;
    return limits;
}

int BringRecordIntoRange(RecordData& r, const RecordLimits& limits) {
    using L = RecordLimits;
    RangeCheck check;
    r.MaxCurLevelIndex = check.Int("MaxCurLevelIndex", r.MaxCurLevelIndex, 0, L::kMaxCounter);
    r.totalADNum = check.Int("totalADNum", r.totalADNum, 0, L::kMaxCounter);
    r.nowWalletContentIndex = check.Int("nowWalletContentIndex", r.nowWalletContentIndex, 0,
                                        LastIndex(limits.cashTierCount));
    r.bottleFull = check.Int("bottleFull", r.bottleFull, 0, L::kMaxCounter);
    r.colorWrong = check.Int("colorWrong", r.colorWrong, 0, L::kMaxCounter);
    // The calendar of the last login-day check; all zero means never checked.
    r.year = check.Int("year", r.year, 0, 9999);
    r.month = check.Int("month", r.month, 0, 12);
    r.day = check.Int("day", r.day, 0, 31);
    r.hour = check.Int("hour", r.hour, 0, 23);
    r.minute = check.Int("minute", r.minute, 0, 59);
    r.RedEnvelopeInterval = check.Int("RedEnvelopeInterval", r.RedEnvelopeInterval,
                                      L::kMinRedEnvelopeInterval, L::kMaxRedEnvelopeInterval);
    r.LeftTime = float(check.Number("LeftTime", r.LeftTime, 0, L::kMaxLeftTime));
    r.SpeedUpScale = check.Int("SpeedUpScale", r.SpeedUpScale, 1, 2);
    r.loginDayNum = check.Int("loginDayNum", r.loginDayNum, 1, L::kMaxCounter);
    // Counts every sign-in challenge won: past the last challenge level they come round again.
    r.GETRewardTimes = check.Int("GETRewardTimes", r.GETRewardTimes, 0, L::kMaxCounter);
    r.NormalChallengeIndex = check.Int("NormalChallengeIndex", r.NormalChallengeIndex, 0,
                                       MaxDone(limits.normalChallengeLevelCount));

    if (int32_t level =
            check.Int("CurLevelIndex", r.CurLevelIndex(), 0, LastIndex(limits.levelCount));
        level != r.CurLevelIndex()) {
        r.SetCurLevelIndex(level);
    }
    if (int32_t coins = check.Int("CoinCount", r.CoinCount(), 0, RecordData::kMaxCoinCount);
        coins != r.CoinCount()) {
        r.SetCoinCount(coins);
    }
    r.SetUndoTimes(check.Int("UndoTimes", r.UndoTimes(), 0, L::kMaxUndoTimes));
    r.SetBottleAmount(
        check.Int("BottleAmount", r.BottleAmount(), 0, std::max(limits.emptyBottleLimit, 0)));
    if (double cash = check.Number("CashPool", r.CashPool(), 0, L::kMaxCashPool);
        cash != r.CashPool()) {
        r.SetCashPool(cash);
    }
    // Read without the getter's rule: bringing it into range must not stretch the interval.
    r.SetSkipRedEnvelopeCount(
        check.Int("SkipRedEnvelopeCount", r.StoredSkipRedEnvelopeCount(), 0, L::kMaxCounter));

    // Reward flags are indexed by normal challenge; other keys index nothing.
    const int32_t flags = std::max(limits.normalChallengeLevelCount, L::kNormalChallengeFlags);
    InsertionOrderedMap<int32_t, bool> kept;
    size_t dropped = 0;
    for (const auto& [id, got] : r.NormalChallengeRewardGet()) {
        if (id >= 0 && id < flags) {
            kept[id] = got;
        } else {
            ++dropped;
        }
    }
    if (dropped > 0) {
        check.Warn("NormalChallengeRewardGet", std::to_string(dropped) + " keys",
                   "0 to " + std::to_string(flags - 1), "the other keys");
        r.SetNormalChallengeRewardGet(std::move(kept));
    }
    return check.changed();
}

}  // namespace decant
