#pragma once

#include <string>

#include "debug/debug_types.h"
#include "debug/system_information.h"

namespace decant {

// The texts the console's tabs compose from what they show, apart from the drawing so that tests
// can read them.

// The quality level's name, marked " [最低]" at the lowest level and " [最高]" at the highest.
std::string QualityLevelText(const std::string& name, int level, int levelCount);
// The detail view of a selected log line: the message, a blank line, the stack trace.
std::string LogDetailText(const LogData& line);
// The System tab's memory row: the system's memory in MB.
std::string SystemMemoryText(const SystemInformation& info);

}  // namespace decant
