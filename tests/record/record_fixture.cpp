/*
 * Gives the record tests their common ground: a small set of game content, the record services, a
 * clock that can be held still, and helpers for events, files and sample data. SetUp builds on the
 * engine fixture, placing the content first and then the managers, and TearDown undoes the clock
 * before the engine fixture goes. The sample record fills its members with fixed values, so its
 * saved form can be compared from run to run.
 */
#include "record/record_fixture.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "board/game_content.h"
#include "engine/messenger.h"
#include "record/json_writer.h"
#include "record/offline_time_manager.h"
#include "record/record_manager.h"
#include "record/time_controller.h"
#include "support/placed.h"

namespace decant::testing {

void RecordTest::SetUp() {
    EngineTest::SetUp();
    PuzzleDatabase database;
    // Just the names are filled in; the other members of each entry keep their defaults.
    for (const char* name : {"bg_first", "bg_second"})
        database.BackGrounds.emplace_back().Name = name;
    for (const char* name : {"skin_first", "skin_second"})
        database.Skins.emplace_back().Name = name;
    testsupport::Place<GameContent>().Set({std::move(database), GameDefine{}});
    testsupport::Place<RecordManager>();
    testsupport::Place<TimeController>();
    testsupport::Place<OfflineTimeManager>();
}

void RecordTest::TearDown() {
    // The override is static and would outlast this test, so the next one would start with a
    // frozen clock.
    engine::Clock::SetOverride({});
    EngineTest::TearDown();
}

void RecordTest::SetNow(engine::Clock::TimePoint now) {
    // The moment is captured by value, so time stands still until the next SetNow.
    engine::Clock::SetOverride([now] { return now; });
}

EventLog::EventLog() {
    for (const char* name : {"OnCoinUpdate", "OnFirstGuideUpdate", "OnLevelUpdate"}) {
        // The handlers keep a pointer to this log, so it must stay alive and at the same address
        // while messages can still reach them.
        engine::Messenger::AddListener<int>(name, [this, name](int v) {
            events.push_back(std::string(name) + "=" + std::to_string(v));
        });
    }
    engine::Messenger::AddListener<double>("OnCashUpdate", [this](double v) {
        events.push_back("OnCashUpdate=" + JsonNumberText(v));
    });
}

engine::Clock::TimePoint Utc(int year, unsigned month, unsigned day, int hour, int minute,
                             int second) {
    using namespace std::chrono;
    // The conversion to days counts on from the first of the month, and the hours are simply
    // added, so hour 24 gives midnight of the next day.
    sys_days date = std::chrono::year(year) / std::chrono::month(month) / std::chrono::day(day);
    return engine::Clock::TimePoint(date + hours(hour) + minutes(minute) + seconds(second));
}

std::string HexOf(std::string_view bytes) {
    std::string hex;
    char pair[3];
    // Taking each byte as unsigned matters: a negative char such as 0xC3 would widen to ffffffc3,
    // and the three-byte buffer would keep just "ff".
    for (unsigned char c : bytes) {
        std::snprintf(pair, sizeof pair, "%02x", c);
        hex += pair;
    }
    return hex;
}

// Collects standard output alone, in pieces of up to 4096 bytes; if the pipe cannot be opened the
// result is empty.
std::string RunCommand(const std::string& command) {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return out;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        out.append(buffer, n);
    pclose(pipe);
    return out;
}

std::filesystem::path VectorPath(const std::string& fileName) {
    return std::filesystem::path(DECANT_PROJECT_DIR) / "tests" / "record" / "vectors" / fileName;
}

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

std::string VectorJson(const std::string& name) {
    std::string text = ReadFile(VectorPath(name + ".json"));
    // Drops the newlines at the end of the file, so "{}\n" compares equal to a written "{}".
    while (!text.empty() && text.back() == '\n')
        text.pop_back();
    return text;
}

RecordData EveryMemberRecord() {
    RecordData r;
    r.MaxCurLevelIndex = 42;
    r.totalADNum = 17;
    r.nowWalletContentIndex = 3;
    r.GetRMB = {true, false, true};
    r.bottleFull = 2;
    r.colorWrong = 4;
    r.year = 2024;
    r.month = 2;
    r.day = 29;
    r.hour = 23;
    r.minute = 59;
    r.RedEnvelopeInterval = 4;
    r.RatePageClicked = true;
    r.LeftTime = 12.5f;
    r.SpeedUpScale = 2;
    r.loginDayNum = 7;
    r.GETRewardTimes = 6;
    r.NormalChallengeIndex = 5;
    r.NormalChallengeClicked = true;
    r.offLineTime = -8584975396854775808;  // 2024-01-01 00:00 UTC, local kind
    r.PrivacyAgree = true;
    r.isFirstLoginBindWx = true;
    r.normalChallengeAdWatched.assign(15, false);
    r.normalChallengeAdWatched[1] = true;
    r.SetIsRateShowed(true);
    r.SetCurLevelIndex(41);
    r.SetCoinCount(12345);
    r.SetUndoTimes(0);
    r.SetBottleAmount(3);
    r.SetSelectedBottleName("bottle_2");
    // The last name holds quotes and a two-byte UTF-8 letter, which a writer has to escape or
    // carry through intact. The crash test counts on exactly three names here.
    for (const char* name : {"default", "bottle_2", "Flasche \"Gr\xC3\xBCn\""})
        r.UnlockBottle(name);
    r.SetSelectedBgName("bg_3");
    r.UnlockBg("default");
    r.UnlockBg("bg_3");
    r.SetSelectCapName("cap_1");
    r.UnlockCap("cap_1");
    r.SetCashPool(0.35);
    r.SetSkipRedEnvelopeCount(1);
    r.IsRewardGot(3);
    r.GetReward(0);
    r.GetReward(12);
    return r;
}

}  // namespace decant::testing
