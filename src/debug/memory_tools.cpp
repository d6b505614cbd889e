/*
 * Reads the process's resident size from /proc and measures a heap trim as the difference between
 * two such readings.
 */
#include "debug/memory_tools.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace decant {

size_t ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    size_t pages = 0, resident = 0;
    // The second field counts resident pages, so it is multiplied by the page size below.
    if (!(statm >> pages >> resident))
        return 0;
    return resident * size_t(sysconf(_SC_PAGESIZE));
}

size_t ReturnFreeHeapToSystem() {
    const size_t before = ResidentBytes();
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
    const size_t after = ResidentBytes();
    // Another thread may allocate between the readings; unsigned subtraction would then wrap to a
    // huge number.
    return before > after ? before - after : 0;
}

std::string ByteText(size_t bytes) {
    char text[32];
    if (bytes >= 1024 * 1024)
        std::snprintf(text, sizeof text, "%.1f MB", double(bytes) / (1024.0 * 1024.0));
    else if (bytes >= 1024)
        std::snprintf(text, sizeof text, "%.0f KB", double(bytes) / 1024.0);
    else
        std::snprintf(text, sizeof text, "%zu B", bytes);
    return text;
}

}  // namespace decant
