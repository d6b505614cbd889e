/*
 * Builds JSON text piece by piece in m_text. m_counts is a stack with one entry per open object or
 * array, holding its number of members so far; commas, line breaks and indentation follow from it.
 * Values and keys first go through BeforeValue, and in an object Key must come right before its
 * value. Begin and End calls must pair up, since Close pops the innermost entry.
 */
#include "record/json_writer.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/float_chars.h"

namespace decant {

namespace {

const char* NonFiniteText(double value) {
    if (std::isnan(value))
        return "NaN";
    return value > 0 ? "Infinity" : "-Infinity";
}

template <class F>
std::string ShortestText(F value) {
    if (!std::isfinite(value))
        return NonFiniteText(double(value));
    std::string text = engine::ShortestText(value);
    // Keeps whole numbers recognizable as floating point: 3 becomes "3.0", while a text with an
    // exponent is left alone.
    if (text.find_first_of(".eE") == std::string::npos)
        text += ".0";
    return text;
}

void AppendQuoted(std::string& out, std::string_view value) {
    // Invalid UTF-8 becomes U+FFFD rather than making the whole file unreadable.
    out += nlohmann::json(std::string(value))
               .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

std::string JsonNumberText(double value) {
    return ShortestText(value);
}
std::string JsonNumberText(float value) {
    return ShortestText(value);
}

void JsonWriter::NewLine() {
    m_text += '\n';
    m_text.append(m_counts.size() * 2, ' ');
}

void JsonWriter::BeforeValue() {
    // The key already wrote the comma and line break for this pair, so its value adds neither.
    if (m_afterKey) {
        m_afterKey = false;
        return;
    }
    if (m_counts.empty())
        return;
    // The count before the increment decides: the first member gets no comma, later ones do.
    if (m_counts.back()++ > 0)
        m_text += ',';
    if (m_indented)
        NewLine();
}

void JsonWriter::Close(char bracket) {
    int count = m_counts.back();
    // Popped before NewLine, so the bracket lines up with the parent's indentation; an empty
    // container stays on one line.
    m_counts.pop_back();
    if (m_indented && count > 0)
        NewLine();
    m_text += bracket;
}

void JsonWriter::BeginObject() {
    BeforeValue();
    m_text += '{';
    m_counts.push_back(0);
}

void JsonWriter::EndObject() {
    Close('}');
}

void JsonWriter::BeginArray() {
    BeforeValue();
    m_text += '[';
    m_counts.push_back(0);
}

void JsonWriter::EndArray() {
    Close(']');
}

void JsonWriter::Key(std::string_view name) {
    BeforeValue();
    AppendQuoted(m_text, name);
    m_text += m_indented ? ": " : ":";
    m_afterKey = true;
}

void JsonWriter::Int(int64_t value) {
    BeforeValue();
    m_text += std::to_string(value);
}

void JsonWriter::Bool(bool value) {
    BeforeValue();
    m_text += value ? "true" : "false";
}

void JsonWriter::Double(double value) {
    BeforeValue();
    if (std::isfinite(value)) {
        m_text += JsonNumberText(value);
    } else {
        // JSON has no number literal for these, so they go out as quoted strings.
        AppendQuoted(m_text, NonFiniteText(value));
    }
}

void JsonWriter::Float(float value) {
    BeforeValue();
    if (std::isfinite(value)) {
        m_text += JsonNumberText(value);
    } else {
        AppendQuoted(m_text, NonFiniteText(value));
    }
}

void JsonWriter::String(std::string_view value) {
    BeforeValue();
    AppendQuoted(m_text, value);
}

void JsonWriter::Null() {
    BeforeValue();
    m_text += "null";
}

}  // namespace decant
