/*
 * Ties the in-memory record to its file: loads it at start-up, seeds the first background and
 * bottle skin when no background is unlocked, and saves on request, on pause and on quit. Load
 * turns the outcome of the read into two flags, and Save obeys them: an unreadable file blocks
 * writing, and an undecodable one must be moved aside first. Start has to run before Save, which
 * refuses to work without a file name.
 */
#include "record/record_manager.h"

#include <filesystem>

#include "board/game_content.h"
#include "engine/file_io.h"
#include "engine/log.h"
#include "engine/paths.h"
#include "record/io_helper.h"
#include "record/record_ranges.h"

namespace decant {

namespace fs = std::filesystem;

void RecordManager::Start() {
    fs::path folder = engine::Paths::DataFolder() / "Save";
    if (!IOHelper::IsDirectoryExists(folder.string()))
        IOHelper::CreateDirectory(folder.string());
    filename = (folder / "GameData.sav").string();
    // Needs the file name set just above.
    Load();

    // An unlocked background marks a record that has been set up already. After a failed load the
    // current record is still in place, so an empty list there is seeded as on a first run.
    if (!recordData.UnlockBgNames().empty())
        return;
    const auto& database = GameContent::LevelDatabase();
    // Both tables are read with front() below, which is undefined on an empty container.
    if (database.BackGrounds.empty() || database.Skins.empty()) {
        engine::Log::Error("RecordManager: the database has no background or no bottle skin");
        return;
    }
    const std::string& bg = database.BackGrounds.front().Name;
    if (recordData.IsBgUnlocked(bg))
        return;
    recordData.UnlockBg(bg);
    recordData.SetSelectedBgName(bg);
    const std::string& skin = database.Skins.front().Name;
    recordData.UnlockBottle(skin);
    recordData.SetSelectedBottleName(skin);
    Save();
}

bool RecordManager::Save() {
    if (filename.empty()) {
        engine::Log::Error("RecordManager: Save before Start; the record has no file yet");
        return false;
    }
    if (m_fileUnreadable) {
        // Said once at load; the file may hold progress that a write would destroy.
        return false;
    }
    // A successful move clears the flag, so later saves skip this step; a failed one leaves it set
    // and the next save tries again.
    if (m_fileUndecodable && !KeepUndecodableFileAside())
        return false;
    return IOHelper::SaveDataToPath(filename, recordData, true);
}

void RecordManager::Load() {
    using Status = IOHelper::ReadResult::Status;
    IOHelper::ReadResult read = IOHelper::ReadRecord(filename);
    // Both flags describe the latest read only, so a repeated Load must not inherit an earlier
    // outcome.
    m_fileUndecodable = false;
    m_fileUnreadable = false;
    switch (read.status) {
        case Status::Missing:
            // The current record stays and both flags are down, so the next save may write.
            return;
        case Status::Loaded:
            recordData = std::move(*read.record);
            // The limits come from the game's content tables, so that content has to be available
            // before a record is loaded.
            BringRecordIntoRange(recordData, RecordLimits::FromGameContent());
            return;
        case Status::Unreadable:
            m_fileUnreadable = true;
            engine::Log::Warning("RecordManager: cannot read the record file \"" + filename +
                                 "\" (" + read.reason +
                                 "); it is left untouched, the default record is played and "
                                 "this session's progress is not saved");
            return;
        case Status::Undecodable:
            m_fileUndecodable = true;
            engine::Log::Warning(
                "RecordManager: the record file does not decode; the default record "
                "is used and the file is kept aside at the next save");
            return;
    }
}

bool RecordManager::KeepUndecodableFileAside() {
    std::error_code ec;
    // With no file found there is nothing to preserve, and the save may go ahead.
    if (!fs::exists(filename, ec)) {
        m_fileUndecodable = false;
        return true;
    }
    const std::string target = engine::KeptAsideName(filename).string();
    fs::rename(filename, target, ec);
    if (ec) {
        // Writing now would destroy the only copy; the save waits until the file can be moved.
        engine::Log::Error("RecordManager: cannot keep the undecodable record \"" + filename +
                           "\" aside (" + ec.message() + "); not saving over it");
        return false;
    }
    engine::Log::Warning("RecordManager: kept the undecodable record as \"" + target + "\"");
    m_fileUndecodable = false;
    return true;
}

void RecordManager::OnApplicationPause(bool pause) {
    // Coming back from a pause changes nothing, so only the start of one saves.
    if (!pause)
        return;
    engine::Log::Info("RManager Pause");
    Save();
}

void RecordManager::OnApplicationQuit() {
    engine::Log::Info("RManager quit");
    Save();
}

}  // namespace decant
