#pragma once

#include <string>

struct SDL_Renderer;
struct SDL_Window;

namespace decant {

// What the System, Screen and Environment tabs list, read from SDL and the system once. A value
// the platform does not tell is "unknown".
struct SystemInformation {
    std::string operatingSystem;
    std::string systemLanguage;
    int systemMemorySize = 0;  // MB
    std::string processorType;
    int processorCount = 0;
    std::string graphicsDeviceName;
    std::string graphicsDeviceType;
    std::string graphicsDeviceVersion;
    std::string graphicsMemorySize;  // MB, or "unknown"
    std::string graphicsDeviceID;
    std::string graphicsDeviceVendor;
    std::string graphicsDeviceVendorID;
    std::string deviceModel;
    std::string deviceName;
    std::string deviceType;
    std::string deviceUniqueIdentifier;

    static SystemInformation Read(SDL_Renderer* renderer);
};

// "540 x 960": the drawing's size in pixels.
std::string ResolutionText(SDL_Renderer* renderer);
// The first display's diagonal DPI, "unknown" where SDL cannot tell (the dummy driver).
std::string DpiText();
// "SDL 2.26.5, Dear ImGui 1.86": the engine's parts with their versions.
std::string EngineVersionText();

}  // namespace decant
