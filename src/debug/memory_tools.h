#pragma once

#include <cstddef>
#include <string>

namespace decant {

// Resident memory of the process in bytes (0 where the system does not tell).
size_t ResidentBytes();

// Hands the heap's free pages back to the system (what a garbage-collected engine's collection
// is for a tester: memory the process no longer uses shows up as free). Returns the drop in
// resident memory, in bytes (0 when nothing could be returned).
size_t ReturnFreeHeapToSystem();

// "1.5 MB", "640 KB", "12 B".
std::string ByteText(size_t bytes);

}  // namespace decant
