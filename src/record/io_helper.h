#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "record/record_data.h"

namespace decant {

// The record file: the record's JSON text, enciphered with AES-ECB under KEY and Base64-encoded,
// in one line of UTF-8 without a byte-order mark.
class IOHelper {
public:
    // The cipher key text (32 ASCII characters): the build setting DECANT_RECORD_KEY.
    static const std::string_view KEY;
    // A record is about a kilobyte; anything past this is not one, and is refused unread.
    static constexpr std::uintmax_t kMaxRecordFileBytes = 1 << 20;

    static bool IsFileExists(const std::string& fileName);
    static bool IsDirectoryExists(const std::string& fileName);
    // Writes the text to a temporary file of this process, flushes it and renames it over the
    // file, so a crash leaves the old file or the new one. False (with a log line giving the
    // reason) on failure.
    static bool CreateFile(const std::string& fileName, std::string_view content);
    // Creates the folder and any missing parents.
    static void CreateDirectory(const std::string& fileName);

    // The enciphered form, or with `encrypt` false the indented JSON (for reading by eye; the
    // game never reads it back). False (with a log line) when nothing was written.
    static bool SaveDataToPath(const std::string& filePath, RecordData& record,
                               bool encrypt = true);
    // What reading the record file found. A file that cannot be read (no permission, an I/O
    // error, a folder in its place) is told apart from one that reads but does not decode: only
    // the second may be replaced, since the first may still hold the player's progress.
    struct ReadResult {
        enum class Status { Missing, Loaded, Unreadable, Undecodable };
        Status status = Status::Missing;
        std::optional<RecordData> record;  // when Loaded
        std::string reason;                // when Unreadable or Undecodable
    };
    static ReadResult ReadRecord(const std::string& fileName);

    // The record in the file; nullopt, with the reason in the log, when the file cannot be read or
    // decoded.
    static std::optional<RecordData> GetData(const std::string& fileName);
    // The decoding of GetData on text already read: byte-order mark, Base64, cipher, JSON.
    // Throws RecordFormatError.
    static RecordData DecodeRecordText(std::string_view fileText);

    // Base64 of the AES cipher text of `pString` under the UTF-8 bytes of `pKey`.
    static std::string RijndaelEncrypt(std::string_view pString, std::string_view pKey);
    // The reverse; throws RecordFormatError when the text does not decode.
    static std::string RijndaelDecrypt(std::string_view pString, std::string_view pKey);

    static std::string SerializeObject(RecordData& pObject, bool indented = false);
    // Logs the text it reads (the record holds nothing private). Throws RecordFormatError.
    static RecordData DeserializeObject(std::string_view pString);
};

}  // namespace decant
