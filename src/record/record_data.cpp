/*
 * Applies the record's rules when a quantity changes: a value is limited first, then stored, and
 * only then broadcast, so a listener that reads the record back finds the new value. The unlock
 * lists are plain vectors searched from the front, and the unlock methods add a name only when the
 * search fails.
 */
#include "record/record_data.h"
#include "board/game_events.h"

#include <algorithm>

#include "board/game_content.h"
#include "engine/messenger.h"

namespace decant {

namespace {

bool Contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

void AppendOnce(std::vector<std::string>& names, const std::string& name) {
    if (!Contains(names, name))
        names.push_back(name);
}

}  // namespace

void RecordData::SetCurLevelIndex(int32_t value) {
    m_curLevelIndex = value;
    engine::Messenger::Broadcast(events::OnLevelUpdate, MaxCurLevelIndex);
}

void RecordData::SetCoinCount(int32_t value) {
    // A value of 120000 is stored, and announced, as 99999.
    m_coinCount = std::min(value, kMaxCoinCount);
    engine::Messenger::Broadcast(events::OnCoinUpdate, m_coinCount);
    engine::Messenger::Broadcast(events::OnFirstGuideUpdate, m_coinCount);
}

void RecordData::SetBottleAmount(int32_t value) {
    // Loading a record comes through here too, so GameContent is consulted while the file is being
    // read.
    int32_t limit = GameContent::GameDefine().emptyBottleLimit;
    m_bottleAmount = value >= limit ? limit : value;
}

void RecordData::SetCashPool(double value) {
    // Written this way round so that NaN and -0.0 also end up as 0.0.
    m_cashPool = value > 0.0 ? value : 0.0;
    engine::Messenger::Broadcast(events::OnCashUpdate, m_cashPool);
}

int32_t RecordData::SkipRedEnvelopeCount() {
    // The count itself is returned unchanged. With 2 or more, each read sets the interval to 4
    // again, so another interval assigned in between lasts only until the next read.
    if (m_skipRedEnvelopeCount >= 2)
        RedEnvelopeInterval = 4;
    return m_skipRedEnvelopeCount;
}

bool RecordData::IsBottleUnlocked(const std::string& name) const {
    return Contains(m_unlockedBottleNames, name);
}
void RecordData::UnlockBottle(const std::string& name) {
    AppendOnce(m_unlockedBottleNames, name);
}
bool RecordData::IsBgUnlocked(const std::string& name) const {
    return Contains(m_unlockBgNames, name);
}
void RecordData::UnlockBg(const std::string& name) {
    AppendOnce(m_unlockBgNames, name);
}
bool RecordData::IsCapUnlocked(const std::string& name) const {
    return Contains(m_unlockedCapNames, name);
}
void RecordData::UnlockCap(const std::string& name) {
    AppendOnce(m_unlockedCapNames, name);
}

}  // namespace decant
