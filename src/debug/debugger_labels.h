/*
 * Holds the debugger window's fixed texts as compile-time views and declares the function that
 * lists them. The drawing code uses them as visible text, as the front of a line to which a value
 * is joined, and as the key under which a widget's rectangle is remembered for WidgetRect.
 * Changing a button's text therefore also changes the key by which tests find it.
 */
#pragma once

#include <string_view>
#include <vector>

// Every fixed text of the debugger window. They are the testers' tool's own words, the same in
// every language, so they live here rather than among the game's translated terms; the font
// atlas is built from this list.
namespace decant::debugger_labels {

inline constexpr std::string_view kTitle = "DEBUGGER";
// The number follows directly, as in "FPS:60". The button is remembered under "FPS:" alone, a key
// that stays the same while the number changes.
inline constexpr std::string_view kFps = "FPS:";

// In the order of DebugType, because DrawTabButtons casts an index to the enum: index 1 is
// "Console" and DebugType::Console is 1. A name moved here alone would open another tab's content.
inline constexpr std::string_view kTabs[] = {"Instruct", "Console", "Memory",     "System",
                                             "Screen",   "Quality", "Environment"};

inline constexpr std::string_view kAdsOn = "打开广告";
inline constexpr std::string_view kAdsOff = "关闭广告";
inline constexpr std::string_view kUploadData = "上传数据";
inline constexpr std::string_view kUpdateData = "更新数据";

inline constexpr std::string_view kClear = "Clear";
// The bracket stays open for DrawConsole, which adds the count and closes it: 12 lines give "Info
// [12]".
inline constexpr std::string_view kFilterInfo = "Info [";
inline constexpr std::string_view kFilterWarning = "Warning [";
inline constexpr std::string_view kFilterError = "Error [";
inline constexpr std::string_view kFilterFatal = "Fatal [";

inline constexpr std::string_view kMemoryHeading = "Memory Information";
inline constexpr std::string_view kUnloadUnused = "卸载未使用的资源";
inline constexpr std::string_view kCollectGarbage = "使用GC垃圾回收";

inline constexpr std::string_view kSystemHeading = "System Information";
inline constexpr std::string_view kOperatingSystem = "操作系统：";
inline constexpr std::string_view kSystemLanguage = "语言：";
inline constexpr std::string_view kSystemMemory = "系统内存：";
inline constexpr std::string_view kProcessor = "处理器：";
inline constexpr std::string_view kProcessorCount = "处理器数量：";
inline constexpr std::string_view kGraphicsDevice = "显卡：";
inline constexpr std::string_view kGraphicsDeviceType = "显卡类型：";
inline constexpr std::string_view kGraphicsApiVersion = "API版本：";
inline constexpr std::string_view kGraphicsMemory = "显存：";
inline constexpr std::string_view kGraphicsDeviceId = "显卡标识：";
inline constexpr std::string_view kGraphicsVendor = "显卡供应商：";
inline constexpr std::string_view kGraphicsVendorId = "显卡供应商标识码：";
inline constexpr std::string_view kDeviceModel = "设备模式：";
inline constexpr std::string_view kDeviceName = "设备名称：";
inline constexpr std::string_view kDeviceType = "设备类型：";
inline constexpr std::string_view kDeviceId = "设备标识：";

inline constexpr std::string_view kScreenHeading = "Screen Information";
// The colon is the full-width one, so even this label needs a glyph outside ASCII.
inline constexpr std::string_view kDpi = "DPI：";
inline constexpr std::string_view kResolution = "分辨率：";
inline constexpr std::string_view kFullScreen = "全屏";

inline constexpr std::string_view kQualityHeading = "Quality Information";
inline constexpr std::string_view kQualityLevel = "图形质量：";
// The leading space parts the mark from the level name it is appended to.
inline constexpr std::string_view kLowest = " [最低]";
inline constexpr std::string_view kHighest = " [最高]";
inline constexpr std::string_view kQualityDown = "降低一级图形质量";
inline constexpr std::string_view kQualityUp = "提升一级图形质量";

inline constexpr std::string_view kEnvironmentHeading = "Environment Information";
inline constexpr std::string_view kProductName = "项目名称：";
inline constexpr std::string_view kVersion = "项目版本：";
inline constexpr std::string_view kCompanyName = "公司名称：";
inline constexpr std::string_view kQuit = "退出程序";

// All of the above, for the font atlas.
std::vector<std::string_view> All();

}  // namespace decant::debugger_labels
