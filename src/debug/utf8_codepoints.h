#pragma once

#include <string_view>
#include <vector>

namespace decant {

// Appends the code points of `text` above ASCII to `out` (a malformed byte is skipped): what a
// font atlas built for exactly the texts it shows must add.
void AppendNonAsciiCodepoints(std::string_view text, std::vector<unsigned>& out);

}  // namespace decant
