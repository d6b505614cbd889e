/*
 * Turns floats and doubles into short text that reads back as the same value, and parses such text
 * strictly. The preprocessor picks one of two pairs of Shortest and Parse, and the public
 * functions only choose the type for them.
 */
#include "engine/float_chars.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>

namespace engine {

namespace {

#if defined(__cpp_lib_to_chars)

template <class F>
std::string Shortest(F value) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    // to_chars writes no terminating null, so the end pointer gives the length.
    return std::string(buffer, result.ptr);
}

template <class F>
std::optional<F> Parse(std::string_view text) {
    F value{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars reports success when it stops early: "12a" gives 12 with `end` at the 'a'.
    // Comparing `end` rejects such leftovers.
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

#else

template <class F>
F ReadBack(const char* text) {
    // The text must be read at the value's own precision: "0.1" read as a double differs from
    // 0.1f, which would cost needless digits.
    if constexpr (sizeof(F) == sizeof(float)) {
        return std::strtof(text, nullptr);
    } else {
        return std::strtod(text, nullptr);
    }
}

template <class F>
std::string Shortest(F value) {
    char buffer[64];
    // Seventeen significant digits identify any finite double, so the last try suffices. NaN never
    // equals itself and simply runs through to the last try.
    for (int precision = 1; precision <= 17; ++precision) {
        std::snprintf(buffer, sizeof buffer, "%.*g", precision, double(value));
        if (ReadBack<F>(buffer) == value)
            break;
    }
    return buffer;
}

template <class F>
std::optional<F> Parse(std::string_view text) {
    // strtof and strtod would skip a leading space and accept a '+', which from_chars refuses.
    if (text.empty() || text.front() == '+' || text.front() == ' ' || text.size() > 128)
        return std::nullopt;
    // The view need not end in a null, which the C functions rely on to stop.
    const std::string copy(text);
    char* end = nullptr;
    errno = 0;
    F value{};
    if constexpr (sizeof(F) == sizeof(float)) {
        value = std::strtof(copy.c_str(), &end);
    } else {
        value = std::strtod(copy.c_str(), &end);
    }
    // errno is cleared beforehand because a successful call leaves an older ERANGE in place.
    if (errno == ERANGE || end != copy.c_str() + copy.size())
        return std::nullopt;
    return value;
}

#endif

}  // namespace

std::string ShortestText(float value) {
    return Shortest(value);
}
std::string ShortestText(double value) {
    return Shortest(value);
}
std::optional<float> ParseFloat(std::string_view text) {
    return Parse<float>(text);
}
std::optional<double> ParseDouble(std::string_view text) {
    return Parse<double>(text);
}

}  // namespace engine
