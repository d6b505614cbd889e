/*
 * Moves a record between memory and disk. Saving serializes it to JSON, enciphers and
 * Base64-encodes that text under KEY, and hands it to CreateFile. Loading runs the chain
 * backwards: ReadRecord checks that something is there, ReadRecordFile fetches its text within the
 * size limit, and DecodeRecordText undoes Base64, cipher and JSON in turn. Failures on the way
 * travel as two exception types, which ReadRecord turns into a status and a reason for its caller.
 */
#include "record/io_helper.h"

#include <filesystem>
#include <stdexcept>

#include "engine/file_io.h"
#include "engine/log.h"
#include "record/record_cipher.h"
#include "record/record_format_error.h"
#include "record/record_json.h"

#ifndef DECANT_RECORD_KEY
#error "DECANT_RECORD_KEY must be set by the build"
#endif
// sizeof counts the literal's terminating null, so 32 characters give 33.
static_assert(sizeof(DECANT_RECORD_KEY) == 33, "DECANT_RECORD_KEY must be 32 characters");

namespace decant {

namespace fs = std::filesystem;

const std::string_view IOHelper::KEY = DECANT_RECORD_KEY;

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Carries a system failure up to ReadRecord. It is a separate type from RecordFormatError because
// the two must end in different statuses.
struct Unreadable {
    std::string reason;
};

// At most kMaxRecordFileBytes of the file; longer files are refused without being read whole
// (RecordFormatError: such a file is no record). Unreadable when the system cannot read it.
std::string ReadRecordFile(const std::string& fileName) {
    std::error_code ec;
    auto status = fs::status(fileName, ec);
    if (ec)
        throw Unreadable{ec.message()};
    // Tested before the regular-file check, which would also reject a folder but with a vaguer
    // reason.
    if (fs::is_directory(status))
        throw Unreadable{"a folder is in its place"};
    if (!fs::is_regular_file(status))
        throw Unreadable{"it is not a regular file"};
    auto size = fs::file_size(fileName, ec);
    if (ec)
        throw Unreadable{ec.message()};
    if (size > IOHelper::kMaxRecordFileBytes) {
        throw RecordFormatError("the file holds " + std::to_string(size) +
                                " bytes, more than a record can");
    }
    std::string error;
    // The limit is passed again because the file can grow after its size was taken.
    auto text = engine::ReadBoundedFile(fileName, IOHelper::kMaxRecordFileBytes, &error);
    if (!text)
        throw Unreadable{error};
    return std::move(*text);
}

}  // namespace

bool IOHelper::IsFileExists(const std::string& fileName) {
    std::error_code ec;
    return fs::is_regular_file(fileName, ec);
}

bool IOHelper::IsDirectoryExists(const std::string& fileName) {
    std::error_code ec;
    return fs::is_directory(fileName, ec);
}

bool IOHelper::CreateFile(const std::string& fileName, std::string_view content) {
    // Logged as it stands for an empty name, since the || then skips the write that could replace
    // it.
    std::string reason = "no file name";
    if (fileName.empty() || !engine::WriteFileAtomically(fileName, content, &reason)) {
        engine::Log::Error("IOHelper cannot write \"" + fileName + "\": " + reason);
        return false;
    }
    return true;
}

void IOHelper::CreateDirectory(const std::string& fileName) {
    std::error_code ec;
    fs::create_directories(fileName, ec);
    // The return value would not do as a test: create_directories also returns false when the
    // folder already exists.
    if (ec)
        engine::Log::Error("IOHelper cannot create \"" + fileName + "\": " + ec.message());
}

bool IOHelper::SaveDataToPath(const std::string& filePath, RecordData& record, bool encrypt) {
    std::string text = encrypt ? RijndaelEncrypt(SerializeObject(record, false), KEY)
                               : SerializeObject(record, true);
    return CreateFile(filePath, text);
}

IOHelper::ReadResult IOHelper::ReadRecord(const std::string& fileName) {
    using Status = ReadResult::Status;
    std::error_code ec;
    // symlink_status does not follow links, so a link whose target is gone counts as present and
    // comes out Unreadable, not Missing.
    if (!fs::exists(fs::symlink_status(fileName, ec)))
        return {Status::Missing, std::nullopt, ""};
    try {
        return {Status::Loaded, DecodeRecordText(ReadRecordFile(fileName)), ""};
    } catch (const Unreadable& e) {
        engine::Log::Error("IOHelper cannot read \"" + fileName + "\": " + e.reason);
        return {Status::Unreadable, std::nullopt, e.reason};
    } catch (const RecordFormatError& e) {
        // Oversized files land here too, as ReadRecordFile throws this type for them.
        engine::Log::Error("IOHelper cannot load \"" + fileName + "\": " + e.what());
        return {Status::Undecodable, std::nullopt, e.what()};
    }
}

std::optional<RecordData> IOHelper::GetData(const std::string& fileName) {
    return ReadRecord(fileName).record;
}

RecordData IOHelper::DecodeRecordText(std::string_view fileText) {
    // Repeated here for text that did not come through ReadRecordFile.
    if (fileText.size() > kMaxRecordFileBytes) {
        throw RecordFormatError("the text is larger than a record can be");
    }
    if (fileText.starts_with(kByteOrderMark))
        fileText.remove_prefix(kByteOrderMark.size());
    return DeserializeObject(RijndaelDecrypt(fileText, KEY));
}

std::string IOHelper::RijndaelEncrypt(std::string_view pString, std::string_view pKey) {
    return Base64Encode(AesEcbEncrypt(pString, pKey));
}

std::string IOHelper::RijndaelDecrypt(std::string_view pString, std::string_view pKey) {
    try {
        // An invalid_argument from either step becomes RecordFormatError, the type ReadRecord maps
        // to Undecodable.
        return AesEcbDecrypt(Base64Decode(pString), pKey);
    } catch (const std::invalid_argument& e) {
        throw RecordFormatError(e.what());
    }
}

std::string IOHelper::SerializeObject(RecordData& pObject, bool indented) {
    return RecordToJson(pObject, indented);
}

RecordData IOHelper::DeserializeObject(std::string_view pString) {
    engine::Log::Info(" ===LoadGame=== \n " + std::string(pString));
    return RecordFromJson(pString);
}

}  // namespace decant
