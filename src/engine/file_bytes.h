#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// A file's bytes, read-only, for a reader that keeps them for as long as it runs (the fonts). On
// POSIX systems the file is mapped: its pages come in as they are touched and are the page
// cache's own, so a 5 MB font of which a page draws a few dozen glyphs costs a few hundred
// kilobytes, not 5 MB of heap. Elsewhere, and for bytes that come from a reader (Android's
// package), they are held in memory.
class FileBytes {
public:
    // A regular file of at most `maxBytes`, mapped; nullopt with the reason in `error` (not a
    // regular file, larger than the limit, or the system's reason), as ReadBoundedFile.
    static std::optional<FileBytes> Map(const std::filesystem::path& path, std::uintmax_t maxBytes,
                                        std::string* error);
    // Bytes already read.
    static FileBytes Hold(std::string bytes);

    FileBytes(FileBytes&& other) noexcept;
    FileBytes& operator=(FileBytes&& other) noexcept;
    FileBytes(const FileBytes&) = delete;
    FileBytes& operator=(const FileBytes&) = delete;
    ~FileBytes();

    const uint8_t* data() const { return m_data; }
    size_t size() const { return m_size; }
    bool mapped() const { return m_mapped; }

private:
    FileBytes() = default;
    void Release();

    const uint8_t* m_data = nullptr;
    size_t m_size = 0;
    bool m_mapped = false;
    std::string m_held;  // the bytes when not mapped
};

}  // namespace engine
