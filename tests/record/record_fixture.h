#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/clock.h"
#include "record/record_data.h"
#include "support/engine_fixture.h"

namespace decant::testing {

// A clean engine with a small content database (first background "bg_first", first skin
// "skin_first", extra-bottle limit 5) and a settable wall clock.
class RecordTest : public testsupport::EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    void SetNow(engine::Clock::TimePoint now);
    std::filesystem::path SavePath() const { return dataDir.path() / "Save" / "GameData.sav"; }
};

// Every broadcast of the record's four events, in order, as "Event=value".
class EventLog {
public:
    EventLog();
    std::vector<std::string> events;
};

engine::Clock::TimePoint Utc(int year, unsigned month, unsigned day, int hour = 0, int minute = 0,
                             int second = 0);

std::filesystem::path VectorPath(const std::string& fileName);
// Lower-case hexadecimal of the bytes ("0a1b..."), as openssl's -K takes a key.
std::string HexOf(std::string_view bytes);
// What a shell command writes to its standard output.
std::string RunCommand(const std::string& command);
std::string ReadFile(const std::filesystem::path& path);
// A vector's JSON text without the editor's final newline.
std::string VectorJson(const std::string& name);

// The record of vectors/every_member.json, built through the record's own interface.
RecordData EveryMemberRecord();

}  // namespace decant::testing
