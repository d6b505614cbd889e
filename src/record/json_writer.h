#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace decant {

// Writes JSON text member by member, so the record's members come out in declaration order and
// its numbers in the exact form the record file uses. Compact, or indented by two spaces with
// "name": value pairs (the debugging form).
class JsonWriter {
public:
    explicit JsonWriter(bool indented) : m_indented(indented) {}

    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    // The name of the next value inside an object.
    void Key(std::string_view name);

    void Int(int64_t value);
    void Bool(bool value);
    void Double(double value);
    void Float(float value);
    void String(std::string_view value);
    void Null();

    const std::string& text() const { return m_text; }

private:
    void BeforeValue();
    void Close(char bracket);
    void NewLine();

    bool m_indented;
    bool m_afterKey = false;
    std::vector<int> m_counts;  // values written so far at each open level
    std::string m_text;
};

// Shortest text that reads back to the same value, with ".0" when it would look like an integer
// ("0.0", "2.0", "0.35", "1e+20"). Non-finite values have no JSON number; they are written as the
// strings "NaN", "Infinity" and "-Infinity", which the reader accepts back.
std::string JsonNumberText(double value);
std::string JsonNumberText(float value);

}  // namespace decant
