#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Shortest text that reads back as the same value ("0.1", not "0.100000001"), in the form
// std::to_chars gives. Where the standard library lacks floating-point to_chars (the browser
// build's), the shortest "%.*g" that reads back is used instead.
std::string ShortestText(float value);
std::string ShortestText(double value);

// The whole text as a number, with the rules of std::from_chars (no leading space or '+');
// nullopt for anything else ("", "12a", " 12", out of range).
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);

}  // namespace engine
