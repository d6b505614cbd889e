#include "record/io_helper.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "engine/file_io.h"
#include "engine/log.h"
#include "record/record_cipher.h"
#include "record/record_format_error.h"
#include "record/record_json.h"

#ifndef DECANT_RECORD_KEY
#error "DECANT_RECORD_KEY must be set by the build"
#endif
static_assert(sizeof(DECANT_RECORD_KEY) == 33, "DECANT_RECORD_KEY must be 32 characters");

namespace decant {

namespace fs = std::filesystem;

const std::string_view IOHelper::KEY = DECANT_RECORD_KEY;

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// At most kMaxRecordFileBytes of the file; longer files are refused without being read whole.
std::string ReadRecordFile(const std::string& fileName) {
    std::error_code ec;
    auto size = fs::file_size(fileName, ec);
    if (ec)
        throw RecordFormatError("cannot read the file: " + ec.message());
    if (size > IOHelper::kMaxRecordFileBytes) {
        throw RecordFormatError("the file holds " + std::to_string(size) +
                                " bytes, more than a record can");
    }
    std::ifstream in(fileName, std::ios::binary);
    if (!in)
        throw RecordFormatError("cannot open the file");
    std::string text(IOHelper::kMaxRecordFileBytes + 1, '\0');
    in.read(text.data(), std::streamsize(text.size()));
    if (in.bad())
        throw RecordFormatError("cannot read the file");
    text.resize(size_t(in.gcount()));
    // The file may have grown since it was measured.
    if (text.size() > IOHelper::kMaxRecordFileBytes) {
        throw RecordFormatError("the file is larger than a record can be");
    }
    return text;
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
    if (fileName.empty() || !engine::WriteFileAtomically(fileName, content)) {
        engine::Log::Error("IOHelper cannot write \"" + fileName + "\"");
        return false;
    }
    return true;
}

void IOHelper::CreateDirectory(const std::string& fileName) {
    std::error_code ec;
    fs::create_directories(fileName, ec);
    if (ec)
        engine::Log::Error("IOHelper cannot create \"" + fileName + "\": " + ec.message());
}

bool IOHelper::SaveDataToPath(const std::string& filePath, RecordData& record, bool encrypt) {
    std::string text = encrypt ? RijndaelEncrypt(SerializeObject(record, false), KEY)
                               : SerializeObject(record, true);
    return CreateFile(filePath, text);
}

std::optional<RecordData> IOHelper::GetData(const std::string& fileName) {
    try {
        return DecodeRecordText(ReadRecordFile(fileName));
    } catch (const RecordFormatError& e) {
        engine::Log::Error("IOHelper cannot load \"" + fileName + "\": " + e.what());
        return std::nullopt;
    }
}

RecordData IOHelper::DecodeRecordText(std::string_view fileText) {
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
