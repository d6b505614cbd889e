/*
 * Checks how time away from the game is stamped, saved and measured, on a clock that the tests set
 * by hand. Pausing or quitting writes the current moment into the record in a 64-bit binary form,
 * and the getters later measure from a stamp to the clock's present time. The whole-number getter
 * works from the record's offLineTime and the fractional one from the LastTime setting, so a test
 * that uses both has to set both stamps before it moves the clock.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "engine/settings.h"
#include "record/binary_time.h"
#include "record/io_helper.h"
#include "record/offline_time_manager.h"
#include "record/record_fixture.h"
#include "record/record_manager.h"

namespace decant::testing {
namespace {

class OfflineTimeTest : public RecordTest {
protected:
    void SetUp() override {
        RecordTest::SetUp();
        // Start has to follow the base SetUp, which is what puts the record manager in place.
        RecordManager::Instance().Start();
    }
};

TEST_F(OfflineTimeTest, TheBinaryFormIsUtcTicksOfTheLocalKind) {
    // 2024-01-01 00:00 UTC is 638396640000000000 ticks after 0001-01-01; bit 63 marks local.
    auto moment = Utc(2024, 1, 1);
    int64_t binary = binary_time::FromUtc(moment);
    // Setting bit 63 on the tick count is the same as subtracting 2^63: 638396640000000000 -
    // 9223372036854775808 = -8584975396854775808. A local stamp therefore reads as a negative
    // number.
    EXPECT_EQ(binary, -8584975396854775808);
    EXPECT_EQ(uint64_t(binary) >> 62, 0b10u);
    EXPECT_EQ(binary_time::ToUtc(binary), moment);
    // The other kinds carry the same ticks.
    EXPECT_EQ(binary_time::ToUtc(638396640000000000), moment);
    EXPECT_EQ(binary_time::ToUtc(0), std::nullopt);
    EXPECT_EQ(binary_time::ToUtc(binary_time::kMaxTicks + 1), std::nullopt);
}

TEST_F(OfflineTimeTest, PausingStampsAndSavesTheRecord) {
    SetNow(Utc(2024, 6, 1, 8, 30));
    auto& offline = OfflineTimeManager::Instance();
    offline.OnApplicationPause(false);
    EXPECT_EQ(RecordManager::RecordData().offLineTime, 0) << "resuming does nothing";

    offline.OnApplicationPause(true);
    int64_t stamp = RecordManager::RecordData().offLineTime;
    EXPECT_LT(stamp, 0);
    EXPECT_EQ(stamp, binary_time::FromUtc(Utc(2024, 6, 1, 8, 30)));
    // Reads the file back, so the stamp is shown to be on disk and not just in memory.
    EXPECT_EQ(IOHelper::GetData(SavePath().string())->offLineTime, stamp);

    SetNow(Utc(2024, 6, 1, 9, 0));
    offline.OnApplicationQuit();
    EXPECT_EQ(IOHelper::GetData(SavePath().string())->offLineTime,
              binary_time::FromUtc(Utc(2024, 6, 1, 9, 0)));
}

TEST_F(OfflineTimeTest, NinetySecondsAwayIsOneMinute) {
    SetNow(Utc(2024, 6, 1, 8, 30, 0));
    OfflineTimeManager::Instance().OnApplicationPause(true);
    engine::Settings::SetString("LastTime",
                                std::to_string(binary_time::FromUtc(Utc(2024, 6, 1, 8, 30))));
    SetNow(Utc(2024, 6, 1, 8, 31, 30));

    const auto& offline = OfflineTimeManager::Instance();
    // 90 s / 60 = 1.5, cut to 1 as a whole number; in hours 90 / 3600 = 0.025, cut to 0. The
    // fractional getter keeps both values.
    EXPECT_EQ(offline.GetOfflineTimeToInt(), 1);
    EXPECT_EQ(offline.GetOfflineTimeToInt(TimeType::Minute), 1);
    EXPECT_EQ(offline.GetOfflineTimeToInt(TimeType::Second), 90);
    EXPECT_EQ(offline.GetOfflineTimeToInt(TimeType::Hour), 0);
    EXPECT_EQ(offline.GetOfflineTimeToInt(TimeType(7)), 1) << "any other type counts minutes";
    EXPECT_DOUBLE_EQ(offline.GetOfflineTimeToDouble(), 1.5);
    EXPECT_DOUBLE_EQ(offline.GetOfflineTimeToDouble(TimeType::Hour), 0.025);
}

TEST_F(OfflineTimeTest, AClockSetBackIsNoTimeAwayNeverANegativeSpan) {
    struct Case {
        const char* name;
        std::chrono::seconds move;
        int minutes;
    };
    using namespace std::chrono;
    const Case cases[] = {
        {"back ten minutes", -10min, 0}, {"back a day", -24h, 0},
        {"back a year", -24h * 365, 0},  {"ahead ten minutes", 10min, 10},
        {"ahead a day", 24h, 1440},
    };
    const auto stampedAt = Utc(2026, 6, 1, 8, 30);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case stamps both places again at the same moment, so no case depends on where the
        // one before left the clock.
        SetNow(stampedAt);
        OfflineTimeManager::Instance().OnApplicationPause(true);
        engine::Settings::SetString("LastTime", std::to_string(binary_time::FromUtc(stampedAt)));
        SetNow(stampedAt + c.move);
        const auto& offline = OfflineTimeManager::Instance();
        EXPECT_EQ(offline.GetOfflineTimeToInt(TimeType::Minute), c.minutes);
        EXPECT_DOUBLE_EQ(offline.GetOfflineTimeToDouble(TimeType::Minute), c.minutes);
        EXPECT_GE(offline.GetOfflineTimeToInt(TimeType::Second), 0);
    }
}

TEST_F(OfflineTimeTest, NoStampMeansNoTimeAway) {
    SetNow(Utc(2024, 6, 1));
    const auto& offline = OfflineTimeManager::Instance();
    for (auto type : {TimeType::Hour, TimeType::Minute, TimeType::Second}) {
        EXPECT_EQ(offline.GetOfflineTimeToInt(type), 0);
        EXPECT_EQ(offline.GetOfflineTimeToDouble(type), 0) << "no LastTime setting";
    }
    // Text that is no number, or that gives no valid moment, counts as no stamp at all.
    for (const char* text : {"0", "soon", ""}) {
        engine::Settings::SetString("LastTime", text);
        EXPECT_EQ(offline.GetOfflineTimeToDouble(), 0) << text;
    }
    RecordManager::RecordData().offLineTime = int64_t(0x7FFF'FFFF'FFFF'FFFF);  // not a moment
    EXPECT_EQ(offline.GetOfflineTimeToInt(), 0);
}

}  // namespace
}  // namespace decant::testing
