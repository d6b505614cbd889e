#pragma once

// Reading and writing records as JSON. Absent members keep the default of the record's
// constructor (an asset may omit them); present members must have the right type; every error
// carries the JSON path of the member at fault (JSON_DIAGNOSTICS). Templates over the JSON type
// so that tools can write records with nlohmann::ordered_json and keep the members in declaration
// order. The streaming reader (engine/json_stream.h) hands each value to ReadValue and
// ElementFromJson as well, so both readers share every conversion and its message.

#include <cmath>
#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/color.h"
#include "engine/math.h"

namespace engine::json_record {

// The float as the double that prints shortest ("0.1", not "0.10000000149011612").
double FloatForJson(float value);

template <class J>
[[noreturn]] void Fail(const J& j, const std::string& what) {
    throw nlohmann::json::type_error::create(302, what, &j);
}

template <class J>
void RequireObject(const J& j) {
    if (!j.is_object())
        Fail(j, "type must be object, but is " + std::string(j.type_name()));
}

// Colours are {"r", "g", "b", "a"} (a missing "a" is 1); "#RRGGBB[AA]" is read as well.
template <class J>
engine::Color ColorFromJson(const J& j) {
    if (j.is_string()) {
        auto text = j.template get<std::string>();
        if (text.size() != 7 && text.size() != 9)
            Fail(j, "colour text must be #RRGGBB or #RRGGBBAA");
        return engine::Color::Hex(text);
    }
    RequireObject(j);
    engine::Color c;
    for (auto [key, field] : {std::pair{"r", &c.r}, {"g", &c.g}, {"b", &c.b}, {"a", &c.a}}) {
        if (auto it = j.find(key); it != j.end())
            *field = it->template get<float>();
    }
    return c;
}

template <class J>
J ColorToJson(const engine::Color& c) {
    J j = J::object();
    j["r"] = FloatForJson(c.r);
    j["g"] = FloatForJson(c.g);
    j["b"] = FloatForJson(c.b);
    j["a"] = FloatForJson(c.a);
    return j;
}

template <class J>
engine::Vec2 Vec2FromJson(const J& j) {
    RequireObject(j);
    engine::Vec2 v;
    if (auto it = j.find("x"); it != j.end())
        v.x = it->template get<float>();
    if (auto it = j.find("y"); it != j.end())
        v.y = it->template get<float>();
    return v;
}

template <class J>
J Vec2ToJson(engine::Vec2 v) {
    J j = J::object();
    j["x"] = FloatForJson(v.x);
    j["y"] = FloatForJson(v.y);
    return j;
}

// A whole number that fits T. nlohmann converts any number to an integer with a plain cast, which
// is undefined for values out of range (9e95 where an int belongs): such values are refused.
template <std::integral T, class J>
T IntegerFromJson(const J& j) {
    using Limits = std::numeric_limits<T>;
    if (j.is_number_unsigned()) {
        auto raw = j.template get<uint64_t>();
        if (raw <= uint64_t(Limits::max()))
            return T(raw);
    } else if (j.is_number_integer()) {
        auto raw = j.template get<int64_t>();
        if (raw >= int64_t(Limits::min()) && (raw < 0 || uint64_t(raw) <= uint64_t(Limits::max())))
            return T(raw);
    } else if (j.is_number_float()) {
        // Whole floats ("2.0") are accepted, as before.
        double raw = j.template get<double>();
        if (raw == std::floor(raw) && raw >= double(Limits::min()) && raw <= double(Limits::max()))
            return T(raw);
    } else {
        Fail(j, "type must be number, but is " + std::string(j.type_name()));
    }
    Fail(j, "value " + j.dump() + " is not a whole number from " + std::to_string(Limits::min()) +
                " to " + std::to_string(Limits::max()));
}

// One element of a list member.
template <class T, class J>
T ElementFromJson(const J& j) {
    if constexpr (std::is_same_v<T, engine::Color>) {
        return ColorFromJson(j);
    } else if constexpr (std::is_same_v<T, int>) {
        return IntegerFromJson<int>(j);
    } else {
        return j.template get<T>();
    }
}

// A present member's value into `out`.
template <class J, class T>
void ReadValue(const J& j, T& out) {
    if constexpr (std::is_same_v<T, std::string>) {
        // Unset authoring texts are stored as null.
        if (j.is_null()) {
            out.clear();
            return;
        }
    }
    if constexpr (std::is_same_v<T, engine::Color>) {
        out = ColorFromJson(j);
    } else if constexpr (std::is_same_v<T, engine::Vec2>) {
        out = Vec2FromJson(j);
    } else if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
        out = IntegerFromJson<T>(j);
    } else if constexpr (std::is_same_v<T, std::vector<engine::Color>> ||
                         std::is_same_v<T, std::vector<int>>) {
        if (!j.is_array())
            Fail(j, "type must be array, but is " + std::string(j.type_name()));
        out.clear();
        for (const auto& element : j)
            out.push_back(ElementFromJson<typename T::value_type>(element));
    } else {
        out = j.template get<T>();
    }
}

// One member into `out`, when present.
template <class J, class T>
void Read(const J& j, const char* key, T& out) {
    if (auto it = j.find(key); it != j.end())
        ReadValue(*it, out);
}

template <class J, class T>
void Write(J& j, const char* key, const T& value) {
    if constexpr (std::is_same_v<T, float>) {
        j[key] = FloatForJson(value);
    } else if constexpr (std::is_same_v<T, std::vector<float>>) {
        J array = J::array();
        for (float v : value)
            array.push_back(FloatForJson(v));
        j[key] = std::move(array);
    } else if constexpr (std::is_same_v<T, engine::Color>) {
        j[key] = ColorToJson<J>(value);
    } else if constexpr (std::is_same_v<T, engine::Vec2>) {
        j[key] = Vec2ToJson<J>(value);
    } else if constexpr (std::is_same_v<T, std::vector<engine::Color>>) {
        J array = J::array();
        for (const auto& c : value)
            array.push_back(ColorToJson<J>(c));
        j[key] = std::move(array);
    } else {
        j[key] = value;
    }
}

// ----- records -----
//
// A record names its members once, in an overload `Fields(R& record, F&& field)` (next to the
// record, found by argument-dependent lookup) that calls field("Key", record.Member) for each
// member in the order they are written; reading and writing both walk it, so the two cannot
// drift apart. R is the record, const when writing.
template <class R, class... Records>
concept RecordOf = (std::same_as<std::remove_const_t<R>, Records> || ...);

// Passed as a third argument to a field: written as null when empty (unset authoring texts, as
// the content tools write them); read like any text.
struct NullWhenEmpty {};

template <class J, class R>
void WriteFields(J& j, const R& v) {
    j = J::object();
    Fields(v, [&j](const char* key, const auto& member, auto... options) {
        if constexpr (sizeof...(options) > 0) {
            if (member.empty()) {
                j[key] = nullptr;
                return;
            }
        }
        Write(j, key, member);
    });
}

template <class J, class R>
void ReadFields(const J& j, R& v) {
    RequireObject(j);
    v = R();
    Fields(v, [&j](const char* key, auto& member, auto...) { Read(j, key, member); });
}

// Enumerations: the integer value, or the value's name.
template <class E, class J>
E EnumFromJson(const J& j, std::initializer_list<E> values) {
    if (j.is_number_integer()) {
        auto raw = j.template get<int64_t>();
        for (E e : values) {
            if (int64_t(e) == raw)
                return e;
        }
        Fail(j, "value " + std::to_string(raw) + " is not one of the enumeration's values");
    }
    if (j.is_string()) {
        auto name = j.template get<std::string>();
        for (E e : values) {
            if (ToString(e) == name)
                return e;
        }
        Fail(j, "\"" + name + "\" is not one of the enumeration's names");
    }
    Fail(j, "type must be number or string, but is " + std::string(j.type_name()));
}

}  // namespace engine::json_record

// The JSON of a record with a Fields overload: nlohmann's to_json / from_json for JSON trees, and
// the mark by which the streaming reader (engine/json_stream.h) reads the record straight from
// text through the same Fields.
#define ENGINE_JSON_RECORD(Record)                                \
    template <class J>                                            \
    void to_json(J& j, const Record& v) {                         \
        engine::json_record::WriteFields(j, v);                   \
    }                                                             \
    template <class J>                                            \
    void from_json(const J& j, Record& v) {                       \
        engine::json_record::ReadFields(j, v);                    \
    }                                                             \
    [[maybe_unused]] constexpr bool IsJsonRecord(const Record*) { \
        return true;                                              \
    }
