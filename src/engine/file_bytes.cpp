/*
 * Presents a file's contents as one read-only pointer and length, backed either by a memory
 * mapping or by a string the object owns. Map chooses the backing by platform and Hold takes bytes
 * already in memory. m_mapped records which applies, and both moving and releasing depend on it.
 */
#include "engine/file_bytes.h"

#include "engine/file_io.h"

#if defined(__unix__) || defined(__APPLE__)
#if !defined(__EMSCRIPTEN__)
#define DECANT_MAP_FILES 1
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#endif
#endif

namespace engine {

std::optional<FileBytes> FileBytes::Map(const std::filesystem::path& path, std::uintmax_t maxBytes,
                                        std::string* error) {
#if defined(DECANT_MAP_FILES)
    std::uintmax_t size = 0;
    const int fd = OpenBoundedFile(path, maxBytes, size, error);
    if (fd < 0)
        return std::nullopt;
    if (size == 0) {  // nothing to map; an empty holder says so
        ::close(fd);
        return Hold({});
    }
    void* address = ::mmap(nullptr, size_t(size), PROT_READ, MAP_PRIVATE, fd, 0);
    // Saved before close, which may overwrite errno; it matters only when mmap failed.
    const int code = errno;
    ::close(fd);  // the mapping keeps the file
    if (address == MAP_FAILED) {
        if (error)
            *error = std::strerror(code);
        return std::nullopt;
    }
    FileBytes bytes;
    bytes.m_data = static_cast<const uint8_t*>(address);
    bytes.m_size = size_t(size);
    bytes.m_mapped = true;
    return bytes;
#else
    auto text = ReadBoundedFile(path, maxBytes, error);
    if (!text)
        return std::nullopt;
    return Hold(std::move(*text));
#endif
}

FileBytes FileBytes::Hold(std::string bytes) {
    FileBytes held;
    held.m_held = std::move(bytes);
    held.m_data = reinterpret_cast<const uint8_t*>(held.m_held.data());
    held.m_size = held.m_held.size();
    return held;
}

// The member initialisers have already run, so the Release inside the assignment finds nothing to
// unmap.
FileBytes::FileBytes(FileBytes&& other) noexcept {
    *this = std::move(other);
}

FileBytes& FileBytes::operator=(FileBytes&& other) noexcept {
    if (this == &other)
        return *this;
    Release();
    m_mapped = other.m_mapped;
    m_size = other.m_size;
    m_held = std::move(other.m_held);
    // A short string keeps its characters inside the object, so moving it changes their address
    // and the pointer must be taken again. A mapping stays where it is.
    m_data = m_mapped ? other.m_data : reinterpret_cast<const uint8_t*>(m_held.data());
    other.m_data = nullptr;
    other.m_size = 0;
    other.m_mapped = false;
    return *this;
}

FileBytes::~FileBytes() {
    Release();
}

void FileBytes::Release() {
#if defined(DECANT_MAP_FILES)
    if (m_mapped && m_data)
        ::munmap(const_cast<uint8_t*>(m_data), m_size);
#endif
    m_data = nullptr;
    m_size = 0;
    m_mapped = false;
    m_held.clear();
}

}  // namespace engine
