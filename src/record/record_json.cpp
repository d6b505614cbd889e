/*
 * Turns the player record into JSON text and back by way of one table, kMembers, whose rows pair a
 * member name with a write and a read function. Saving runs the rows in table order through
 * JsonWriter. Loading checks the text's shape, respells overflowing numbers, parses with a
 * callback that drops unknown members, then hands each parsed value to the row of its name. The
 * read helpers throw RecordFormatError on a mismatch; the loading loop catches it and undoes that
 * one member, while an error raised before the loop reaches the caller.
 */
#include "record/record_json.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/json_depth.h"
#include "engine/log.h"
#include "record/json_writer.h"
#include "record/record_format_error.h"

namespace decant {

namespace {

using Json = nlohmann::ordered_json;

// A value as the warning shows it: short, whatever the file holds.
std::string Shown(const Json& value) {
    constexpr size_t kShown = 40;
    // The replace handler matters: by default dump throws on invalid UTF-8, and this runs while a
    // warning or an error message is being built.
    std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
    return text.size() > kShown ? text.substr(0, kShown) + "..." : text;
}

// Being noreturn lets the value-returning readers end on this call. RecordFromJson strips the
// leading member "name": part from the message, so the two spellings must stay the same.
[[noreturn]] void WrongKind(const char* member, const char* expected, const Json& value) {
    throw RecordFormatError("member \"" + std::string(member) + "\": expected " + expected +
                            ", found " + value.type_name() + " " + Shown(value));
}

int64_t ReadInteger(const char* member, const Json& value, int64_t low, int64_t high,
                    const char* expected) {
    // Tested first because is_number_integer is also true for unsigned values, and one above the
    // int64 maximum must not be converted to int64_t. Only the upper bound is checked here, which
    // holds as long as callers pass a low of zero or less and a high that is not negative.
    if (value.is_number_unsigned()) {
        auto raw = value.get<uint64_t>();
        if (raw <= uint64_t(high))
            return int64_t(raw);
    } else if (value.is_number_integer()) {
        auto raw = value.get<int64_t>();
        if (raw >= low && raw <= high)
            return raw;
    }
    // Reached by values out of range and by other kinds. 3000000000 read as an int32 exceeds
    // 2147483647 and ends here, and so does 5.0, which the parser stores as a floating-point
    // number.
    WrongKind(member, expected, value);
}

int32_t ReadInt32(const char* member, const Json& value) {
    return int32_t(ReadInteger(member, value, std::numeric_limits<int32_t>::min(),
                               std::numeric_limits<int32_t>::max(), "a 32-bit integer"));
}

int64_t ReadInt64(const char* member, const Json& value) {
    return ReadInteger(member, value, std::numeric_limits<int64_t>::min(),
                       std::numeric_limits<int64_t>::max(), "a 64-bit integer");
}

bool ReadBool(const char* member, const Json& value) {
    if (!value.is_boolean())
        WrongKind(member, "true or false", value);
    return value.get<bool>();
}

double ReadDouble(const char* member, const Json& value) {
    // Integers count as numbers too, so 12 reads as 12.0.
    if (value.is_number())
        return value.get<double>();
    if (value.is_string()) {
        // The writer's spelling of the values JSON numbers cannot hold.
        const auto& text = value.get_ref<const std::string&>();
        if (text == "NaN")
            return std::numeric_limits<double>::quiet_NaN();
        if (text == "Infinity")
            return std::numeric_limits<double>::infinity();
        if (text == "-Infinity")
            return -std::numeric_limits<double>::infinity();
    }
    WrongKind(member, "a number", value);
}

// Null becomes an empty optional, which stays distinct from an empty string; WriteName makes the
// same distinction on the way out.
std::optional<std::string> ReadName(const char* member, const Json& value) {
    if (value.is_null())
        return std::nullopt;
    if (!value.is_string())
        WrongKind(member, "a string or null", value);
    return value.get<std::string>();
}

const Json& RequireArray(const char* member, const Json& value) {
    if (!value.is_array())
        WrongKind(member, "an array", value);
    return value;
}

// Adds to what the list already holds. When a later element is of the wrong kind the earlier ones
// are already in, and the caller has to put the old list back.
void AppendBools(const char* member, const Json& value, std::vector<bool>& list) {
    for (const auto& element : RequireArray(member, value))
        list.push_back(ReadBool(member, element));
}

void AppendNames(const char* member, const Json& value, std::vector<std::string>& list) {
    for (const auto& element : RequireArray(member, value)) {
        // Reports the whole list rather than the element, so the message shows the array that was
        // refused.
        if (!element.is_string())
            WrongKind(member, "an array of strings", value);
        list.push_back(element.get<std::string>());
    }
}

int32_t ParseMapKey(const char* member, const std::string& key) {
    int32_t id = 0;
    auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), id);
    // from_chars stops at the first character that does not fit, so "12a" parses as 12 with end
    // short of the key's end and is refused. A number beyond int32 comes back as an error. "-5"
    // passes, as only the form is judged here.
    if (error != std::errc{} || end != key.data() + key.size() || key.empty()) {
        throw RecordFormatError("member \"" + std::string(member) + "\": key \"" + key +
                                "\" is not a 32-bit integer");
    }
    return id;
}

void AddFlags(const char* member, const Json& value, InsertionOrderedMap<int32_t, bool>& map) {
    if (!value.is_object())
        WrongKind(member, "an object", value);
    // Keys that differ in spelling but not in value, such as "7" and "07", share one entry, and
    // the later flag wins.
    for (const auto& [key, flag] : value.items())
        map[ParseMapKey(member, key)] = ReadBool(member, flag);
}

void WriteBools(JsonWriter& out, const std::vector<bool>& list) {
    out.BeginArray();
    for (bool flag : list)
        out.Bool(flag);
    out.EndArray();
}

void WriteNames(JsonWriter& out, const std::vector<std::string>& list) {
    out.BeginArray();
    for (const auto& name : list)
        out.String(name);
    out.EndArray();
}

void WriteName(JsonWriter& out, const std::optional<std::string>& name) {
    if (name) {
        out.String(*name);
    } else {
        out.Null();
    }
}

// The functions are plain pointers, so the lambdas in a row cannot capture anything; all they need
// comes in as parameters.
struct Member {
    const char* name;
    void (*write)(JsonWriter&, RecordData&);
    void (*read)(RecordData&, const char* name, const Json&);
};

// One row per member, in file order: the order of the writer and the names of the reader.
// clang-format off
#define DECANT_FIELD(field, write, read)                                                     \
    Member{#field, [](JsonWriter& o, RecordData& r) { write; },                              \
           [](RecordData& r, const char* n, const Json& v) { read; }}
// The field's identifier is also its JSON name, so renaming a field changes the file format: a
// file with the old name then has that member dropped as unknown.
#define DECANT_INT_FIELD(f) DECANT_FIELD(f, o.Int(r.f), r.f = ReadInt32(n, v))
#define DECANT_BOOL_FIELD(f) DECANT_FIELD(f, o.Bool(r.f), r.f = ReadBool(n, v))
#define DECANT_BOOLS_FIELD(f) DECANT_FIELD(f, WriteBools(o, r.f), AppendBools(n, v, r.f))
// Pastes the setter's name together: for CoinCount the row writes r.CoinCount() and reads through
// r.SetCoinCount.
#define DECANT_INT_PROPERTY(p) DECANT_FIELD(p, o.Int(r.p()), r.Set##p(ReadInt32(n, v)))
#define DECANT_NAME_PROPERTY(p) DECANT_FIELD(p, WriteName(o, r.p()), r.Set##p(ReadName(n, v)))
// There is no setter here: the names are appended to the list that the getter returns.
#define DECANT_NAMES_PROPERTY(p) DECANT_FIELD(p, WriteNames(o, r.p()), AppendNames(n, v, r.p()))
// clang-format on

const std::array<Member, 37> kMembers = {
    DECANT_INT_FIELD(MaxCurLevelIndex),
    DECANT_INT_FIELD(totalADNum),
    DECANT_INT_FIELD(nowWalletContentIndex),
    DECANT_BOOLS_FIELD(GetRMB),
    DECANT_INT_FIELD(bottleFull),
    DECANT_INT_FIELD(colorWrong),
    DECANT_INT_FIELD(year),
    DECANT_INT_FIELD(month),
    DECANT_INT_FIELD(day),
    DECANT_INT_FIELD(hour),
    DECANT_INT_FIELD(minute),
    DECANT_INT_FIELD(RedEnvelopeInterval),
    DECANT_BOOL_FIELD(RatePageClicked),
    DECANT_FIELD(LeftTime, o.Float(r.LeftTime), r.LeftTime = float(ReadDouble(n, v))),
    DECANT_INT_FIELD(SpeedUpScale),
    DECANT_INT_FIELD(loginDayNum),
    DECANT_INT_FIELD(GETRewardTimes),
    DECANT_INT_FIELD(NormalChallengeIndex),
    DECANT_BOOL_FIELD(NormalChallengeClicked),
    DECANT_FIELD(offLineTime, o.Int(r.offLineTime), r.offLineTime = ReadInt64(n, v)),
    DECANT_BOOL_FIELD(PrivacyAgree),
    DECANT_BOOL_FIELD(isFirstLoginBindWx),
    DECANT_BOOLS_FIELD(normalChallengeAdWatched),
    DECANT_FIELD(IsRateShowed, o.Bool(r.IsRateShowed()), r.SetIsRateShowed(ReadBool(n, v))),
    DECANT_INT_PROPERTY(CurLevelIndex),
    DECANT_INT_PROPERTY(CoinCount),
    DECANT_INT_PROPERTY(UndoTimes),
    DECANT_INT_PROPERTY(BottleAmount),
    DECANT_NAME_PROPERTY(SelectedBottleName),
    DECANT_NAMES_PROPERTY(UnlockedBottleNames),
    DECANT_NAME_PROPERTY(SelectedBgName),
    DECANT_NAMES_PROPERTY(UnlockBgNames),
    DECANT_NAME_PROPERTY(SelectCapName),
    DECANT_NAMES_PROPERTY(UnlockedCapNames),
    DECANT_FIELD(CashPool, o.Double(r.CashPool()), r.SetCashPool(ReadDouble(n, v))),
    // The stored count: a save must not apply the reading rule, or the second refusal would
    // stretch the interval in memory while the file, written before, still holds 2.
    DECANT_FIELD(SkipRedEnvelopeCount, o.Int(r.StoredSkipRedEnvelopeCount()),
                 r.SetSkipRedEnvelopeCount(ReadInt32(n, v))),
    Member{"NormalChallengeRewardGet",
           [](JsonWriter& o, RecordData& r) {
               o.BeginObject();
               for (const auto& [id, got] : r.NormalChallengeRewardGet()) {
                   // JSON keys are strings, so id 3 is written as "3" and ParseMapKey turns it
                   // back into 3.
                   o.Key(std::to_string(id));
                   o.Bool(got);
               }
               o.EndObject();
           },
           [](RecordData& r, const char* n, const Json& v) {
               AddFlags(n, v, r.NormalChallengeRewardGet());
           }},
};

#undef DECANT_FIELD
#undef DECANT_INT_FIELD
#undef DECANT_BOOL_FIELD
#undef DECANT_BOOLS_FIELD
#undef DECANT_INT_PROPERTY
#undef DECANT_NAME_PROPERTY
#undef DECANT_NAMES_PROPERTY

// Matches the exact spelling, case included. The result points into the static table, so it and
// its name stay valid after the call.
const Member* FindMember(const std::string& name) {
    for (const auto& member : kMembers) {
        if (name == member.name)
            return &member;
    }
    return nullptr;
}

bool IsNumberCharacter(char c) {
    return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}

// The parser refuses a whole text for one number beyond a double ("1e400"). Such a number is
// spelt the way the writer spells infinities, so it reaches its member's reader, which clamps it
// or gives the member its default, and the rest of the record survives. Text without one is
// returned as it is.
std::string SpellOverflowingNumbers(std::string_view json) {
    std::string out;
    // Everything before this index is already in the output or replaced. For {"CashPool":1e400}
    // the number starts at 12 and ends at 17: the first 12 characters are copied, the quoted
    // "Infinity" follows, copied becomes 17, and the closing brace is added at the end.
    size_t copied = 0;
    bool inString = false;
    bool escaped = false;
    for (size_t i = 0; i < json.size(); ++i) {
        const char c = json[i];
        // Digits inside strings, map keys included, must stay untouched. The escape flag covers
        // exactly one character, so an escaped quote does not end the string, while a quote after
        // an escaped backslash does.
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
            continue;
        }
        if (c != '-' && (c < '0' || c > '9'))
            continue;
        size_t end = i;
        while (end < json.size() && IsNumberCharacter(json[end]))
            ++end;
        // strtod needs a terminated string, which a slice of a string_view is not.
        const std::string token(json.substr(i, end - i));
        char* parsedEnd = nullptr;
        const double value = std::strtod(token.c_str(), &parsedEnd);
        // A token that strtod does not consume whole, such as 1-2, is left for the parser to
        // judge. A tiny number like 1e-400 does not become infinite and stays as written.
        if (parsedEnd == token.c_str() + token.size() && std::isinf(value)) {
            out.append(json.substr(copied, i - copied));
            out += value < 0 ? "\"-Infinity\"" : "\"Infinity\"";
            copied = end;
        }
        // The loop's own increment then lands on the first character after the number. The token
        // holds at least the character at i, so the scan cannot stall.
        i = end - 1;
    }
    // A replacement sets this to the end of its token, which is above zero, so zero means nothing
    // was replaced.
    if (copied == 0)
        return std::string(json);
    out.append(json.substr(copied));
    return out;
}

}  // namespace

std::string RecordToJson(RecordData& record, bool indented) {
    JsonWriter out(indented);
    out.BeginObject();
    for (const auto& member : kMembers) {
        out.Key(member.name);
        // A row must write exactly one value, since its key has just been written.
        member.write(out, record);
    }
    out.EndObject();
    return out.text();
}

RecordData RecordFromJson(std::string_view json) {
    if (engine::MeasureJsonShape(json).mostNestedMembers > kRecordMaxNestedMembers) {
        throw RecordFormatError("a nested object holds more than " +
                                std::to_string(kRecordMaxNestedMembers) + " members");
    }
    // A later version may add members of any shape; they are dropped while parsing, so their
    // nesting neither refuses the file nor builds anything. The members this record knows nest
    // at most kRecordJsonMaxDepth levels, and deeper text inside one of them is refused at once.
    bool insideKnownMember = false;
    const char* knownMember = nullptr;
    auto keep = [&](int depth, Json::parse_event_t event, Json& parsed) {
        using Event = Json::parse_event_t;
        // At depth 1 the key belongs to the outermost object. Deeper keys, such as those of the
        // reward map, leave the state alone, so it keeps describing the member around them.
        // Returning false drops the member's value.
        if (event == Event::key && depth == 1) {
            const Member* member = FindMember(parsed.get_ref<const std::string&>());
            insideKnownMember = member != nullptr;
            knownMember = member ? member->name : nullptr;
            return insideKnownMember;
        }
        // Depth 0 is the outermost value. An array there is refused before its elements are built;
        // a bare number or string starts no container and is caught after the parse.
        if (event == Event::array_start && depth == 0)
            throw RecordFormatError("the JSON text is array, not an object");
        // A member's own list or map starts at depth 1 and passes; a container inside it starts at
        // depth 2 and is refused. The events also come for dropped members, hence the test for a
        // known one.
        if ((event == Event::object_start || event == Event::array_start) &&
            depth >= kRecordJsonMaxDepth && insideKnownMember) {
            throw RecordFormatError("member \"" + std::string(knownMember) +
                                    "\" nests deeper than a record");
        }
        return true;
    };
    // The last argument turns off the parser's own exceptions, so malformed text gives a discarded
    // value. Those thrown by the callback still pass through.
    Json parsed = Json::parse(SpellOverflowingNumbers(json), keep, false);
    if (parsed.is_discarded())
        throw RecordFormatError("the text is not JSON");
    if (!parsed.is_object()) {
        throw RecordFormatError(std::string("the JSON text is ") + parsed.type_name() +
                                ", not an object");
    }
    RecordData record;
    // In file order, as the setters would have been called by whoever wrote it. One member of
    // the wrong kind (a hand edit, a broken host) costs that member, not the player's progress.
    for (const auto& [name, value] : parsed.items()) {
        const Member* member = FindMember(name);
        if (!member)
            continue;
        // Readers can fail halfway: for GetRMB holding [true, 5] the first flag is already
        // appended when the 5 throws. Restoring this copy removes it and keeps the members read
        // earlier.
        RecordData before = record;
        try {
            member->read(record, member->name, value);
        } catch (const RecordFormatError& e) {
            record = std::move(before);
            std::string why = e.what();
            // The log line names the member itself, so the prefix goes. A year of "x" is explained
            // as: expected a 32-bit integer, found string "x".
            if (const std::string prefix = "member \"" + std::string(member->name) + "\": ";
                why.starts_with(prefix))
                why.erase(0, prefix.size());
            engine::Log::Warning("RecordManager: loaded " + std::string(member->name) + " " +
                                 Shown(value) + " does not fit (" + why + "); using its default");
        }
    }
    return record;
}

}  // namespace decant
