#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/log.h"
#include "engine/log_ring.h"

namespace engine {

// Where Log's lines go: owned by the engine state.
struct LogSinks {
    std::recursive_mutex mutex;  // lines may come from the asset worker thread
    std::vector<std::pair<int, Log::Listener>> listeners;
    int nextHandle = 1;
    std::ofstream file;
    std::filesystem::path path;
    std::uintmax_t fileBytes = 0;  // what the file holds, so rotation needs no stat per line
    bool echo = true;
    bool echoInformation = true;
    LogRing ring;  // the last lines, for a crash report
};

}  // namespace engine
