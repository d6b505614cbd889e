/*
 * Gathers the debugger window's fixed texts into one list, which DebuggerWindow::OnGUI hands to
 * the overlay when it first draws. Single constants are named one by one and the tab names are
 * appended from their array. Text known only at run time, such as a log message or a device name,
 * is not in this list; its characters reach the overlay later through AddCodepoints.
 */
#include "debug/debugger_labels.h"

namespace decant::debugger_labels {

// The vector is a fresh copy, but its views point at string literals, which live as long as the
// program, so a caller may keep them. A constant added to the header must be named here as well: a
// character that occurs in no other entry would otherwise be absent from what the font atlas is
// built from.
std::vector<std::string_view> All() {
    std::vector<std::string_view> all = {kTitle,
                                         kFps,
                                         kAdsOn,
                                         kAdsOff,
                                         kUploadData,
                                         kUpdateData,
                                         kClear,
                                         kFilterInfo,
                                         kFilterWarning,
                                         kFilterError,
                                         kFilterFatal,
                                         kMemoryHeading,
                                         kUnloadUnused,
                                         kCollectGarbage,
                                         kSystemHeading,
                                         kOperatingSystem,
                                         kSystemLanguage,
                                         kSystemMemory,
                                         kProcessor,
                                         kProcessorCount,
                                         kGraphicsDevice,
                                         kGraphicsDeviceType,
                                         kGraphicsApiVersion,
                                         kGraphicsMemory,
                                         kGraphicsDeviceId,
                                         kGraphicsVendor,
                                         kGraphicsVendorId,
                                         kDeviceModel,
                                         kDeviceName,
                                         kDeviceType,
                                         kDeviceId,
                                         kScreenHeading,
                                         kDpi,
                                         kResolution,
                                         kFullScreen,
                                         kQualityHeading,
                                         kQualityLevel,
                                         kLowest,
                                         kHighest,
                                         kQualityDown,
                                         kQualityUp,
                                         kEnvironmentHeading,
                                         kProductName,
                                         kVersion,
                                         kCompanyName,
                                         kQuit};
    // A name added to kTabs is picked up here without a further edit.
    all.insert(all.end(), std::begin(kTabs), std::end(kTabs));
    return all;
}

}  // namespace decant::debugger_labels
