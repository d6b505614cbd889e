/*
 * Composes the console's quality, log and memory texts from plain values.
 */
#include "debug/console_texts.h"

#include "debug/debugger_labels.h"

namespace decant {

std::string QualityLevelText(const std::string& name, int level, int levelCount) {
    // Tested first, so a single level (level 0 of 1), which is both ends, is marked lowest.
    if (level == 0)
        return name + std::string(debugger_labels::kLowest);
    if (level == levelCount - 1)
        return name + std::string(debugger_labels::kHighest);
    return name;
}

std::string LogDetailText(const LogData& line) {
    return line.message + "\r\n\r\n" + line.stackTrace;
}

std::string SystemMemoryText(const SystemInformation& info) {
    return std::to_string(info.systemMemorySize) + "MB";
}

}  // namespace decant
