/*
 * Gathers facts about the machine, the system and the renderer as display text, from SDL, uname,
 * and files under /proc, /sys and /etc. The small readers return an empty string when a source is
 * missing or says nothing, and OrUnknown turns that into the placeholder at the point where a
 * field is filled. Read fills one struct in a single pass, while the resolution, DPI and version
 * texts are separate functions that ask SDL again on each call.
 */
#include "debug/system_information.h"

#include <SDL.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/platform_services.h"
#include "imgui.h"

namespace decant {

namespace {

constexpr const char* kUnknown = "unknown";

std::string FirstLine(const char* path) {
    std::ifstream in(path);
    std::string line;
    // A missing file and an empty one look the same to callers: both give an empty string.
    if (!in || !std::getline(in, line))
        return {};
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r' || line.back() == ' '))
        line.pop_back();
    return line;
}

// The value of the first "key : value" line of /proc/cpuinfo with that key.
std::string CpuInfo(const std::string& key) {
    std::ifstream in("/proc/cpuinfo");
    std::string line;
    while (std::getline(in, line)) {
        // The key must start the line, but it is only compared as a prefix, so a longer key
        // beginning with the same words matches too.
        if (line.rfind(key, 0) != 0)
            continue;
        auto colon = line.find(':');
        if (colon == std::string::npos)
            continue;
        std::string value = line.substr(colon + 1);
        // For a value of blanks alone, find_first_not_of gives npos and the erase empties the
        // string, which callers then treat as not found.
        value.erase(0, value.find_first_not_of(" \t"));
        return value;
    }
    return {};
}

std::string OrUnknown(std::string value) {
    return value.empty() ? kUnknown : value;
}

// Compares against the text sysfs gives, lower-case hex with its 0x prefix. Other ids, and the
// "unknown" placeholder itself, yield an empty string.
std::string VendorName(const std::string& pciVendor) {
    if (pciVendor == "0x8086")
        return "Intel";
    if (pciVendor == "0x10de")
        return "NVIDIA";
    if (pciVendor == "0x1002")
        return "AMD";
    if (pciVendor == "0x1af4" || pciVendor == "0x1234")
        return "Virtual";
    return {};
}

// An identifier for this machine that does not show the machine's own id: FNV-1a of it.
std::string HashedMachineId() {
    std::string id = FirstLine("/etc/machine-id");
    // Stopping here keeps machines without an id from all sharing the hash of an empty string.
    if (id.empty())
        return kUnknown;
    uint64_t hash = 1469598103934665603ull;
    for (unsigned char c : id) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    // Sixteen zero-padded hex digits and the terminator need 17 bytes.
    char text[20];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

std::string ApiName(const char* renderer) {
    const std::string name = renderer ? renderer : "";
    if (name == "opengl")
        return "OpenGL";
    if (name == "opengles2")
        return "OpenGL ES 2";
    if (name == "software")
        return "Software";
    // A prefix test, because SDL numbers its later Direct3D drivers, as in "direct3d11".
    if (name.rfind("direct3d", 0) == 0)
        return "Direct3D";
    if (name == "metal")
        return "Metal";
    return OrUnknown(name);
}

}  // namespace

SystemInformation SystemInformation::Read(SDL_Renderer* renderer) {
    SystemInformation info;
    utsname system{};
    if (uname(&system) == 0)
        info.operatingSystem = std::string(SDL_GetPlatform()) + " " + system.release;
    else
        info.operatingSystem = SDL_GetPlatform();
    {
        std::ifstream in("/etc/os-release");
        std::string line;
        while (std::getline(in, line)) {
            if (line.rfind("PRETTY_NAME=", 0) == 0) {
                // The key with its equals sign is 12 characters long. A quoted value loses its
                // first and last character: "My Linux" with quotes is 10 characters, and substr(1,
                // 8) leaves the 8 inside.
                std::string name = line.substr(12);
                if (name.size() >= 2 && name.front() == '"')
                    name = name.substr(1, name.size() - 2);
                info.operatingSystem += " (" + name + ")";
                break;
            }
        }
    }
    info.systemLanguage = OrUnknown(engine::PlatformServices::Current().SystemLanguage());
    info.systemMemorySize = SDL_GetSystemRAM();
    // x86 kernels name the processor under this key.
    info.processorType = CpuInfo("model name");
    if (info.processorType.empty())
        info.processorType = CpuInfo("Hardware");  // Android's ARM kernels
    info.processorType = OrUnknown(info.processorType);
    info.processorCount = SDL_GetCPUCount();

    SDL_RendererInfo rendererInfo{};
    if (renderer && SDL_GetRendererInfo(renderer, &rendererInfo) == 0) {
        info.graphicsDeviceName =
            std::string(rendererInfo.name) +
            ((rendererInfo.flags & SDL_RENDERER_ACCELERATED) ? " (accelerated)" : "");
        info.graphicsDeviceType = ApiName(rendererInfo.name);
        // The software renderer has no limit and says 0.
        if (rendererInfo.max_texture_width > 0) {
            // Only the tail of the version text is stored here; the SDL version is put in front of
            // it further down, giving for example "SDL_Renderer 2.26.5, max texture 8192 x 8192".
            // Without a limit, or without a renderer, the tail stays empty and the version stands
            // alone.
            info.graphicsDeviceVersion = ", max texture " +
                                         std::to_string(rendererInfo.max_texture_width) + " x " +
                                         std::to_string(rendererInfo.max_texture_height);
        }
    } else {
        info.graphicsDeviceName = info.graphicsDeviceType = kUnknown;
    }
    // SDL_GetVersion reports the library loaded at run time, which can differ from the headers
    // compiled against.
    SDL_version linked;
    SDL_GetVersion(&linked);
    info.graphicsDeviceVersion = "SDL_Renderer " + std::to_string(linked.major) + "." +
                                 std::to_string(linked.minor) + "." + std::to_string(linked.patch) +
                                 info.graphicsDeviceVersion;
    // SDL_Renderer tells nothing of the GPU itself; on Linux the first DRM card says who made it.
    info.graphicsMemorySize = kUnknown;
    info.graphicsDeviceID = OrUnknown(FirstLine("/sys/class/drm/card0/device/device"));
    info.graphicsDeviceVendorID = OrUnknown(FirstLine("/sys/class/drm/card0/device/vendor"));
    // Looked up from the id just stored, so the id has to be read first.
    info.graphicsDeviceVendor = OrUnknown(VendorName(info.graphicsDeviceVendorID));

    info.deviceModel = OrUnknown(FirstLine("/sys/devices/virtual/dmi/id/product_name"));
    // Zero-filled, with the last byte withheld from gethostname, so a name cut to fit still ends
    // in a terminator.
    char host[256] = {};
    info.deviceName = gethostname(host, sizeof host - 1) == 0 ? host : kUnknown;
    const std::string platform = SDL_GetPlatform();
    info.deviceType = (platform == "Android" || platform == "iOS") ? "Handheld" : "Desktop";
    info.deviceUniqueIdentifier = HashedMachineId();
    return info;
}

std::string ResolutionText(SDL_Renderer* renderer) {
    int w = 0, h = 0;
    if (!renderer || SDL_GetRendererOutputSize(renderer, &w, &h) != 0)
        return kUnknown;
    return std::to_string(w) + " x " + std::to_string(h);
}

// SDL_WasInit is asked first, so the display is queried only once the video part is running.
std::string DpiText() {
    float diagonal = 0;
    // Fails under the dummy video driver and without SDL's video part (headless).
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 || SDL_GetDisplayDPI(0, &diagonal, nullptr, nullptr) != 0)
        return kUnknown;
    char text[16];
    std::snprintf(text, sizeof text, "%.0f", diagonal);
    return text;
}

std::string EngineVersionText() {
    SDL_version linked;
    SDL_GetVersion(&linked);
    std::ostringstream text;
    text << "SDL " << int(linked.major) << '.' << int(linked.minor) << '.' << int(linked.patch)
         << ", Dear ImGui " << ImGui::GetVersion();
    return text.str();
}

}  // namespace decant
