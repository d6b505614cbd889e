#pragma once

#include <string>

#include "engine/singleton.h"
#include "record/record_data.h"

namespace decant {

// Owns the one player record and its file "<data folder>/Save/GameData.sav". Every other part
// reaches the record through RecordManager::RecordData() and saves right after changing it.
class RecordManager : public engine::Singleton<RecordManager> {
public:
    static decant::RecordData& RecordData() { return Instance().recordData; }

    // The game scene's start-up: sets the file name, loads the file, and on a first run unlocks
    // and selects the database's first background and bottle skin and saves.
    void Start();

    // Writes the whole record now. An undecodable file found by Load() is first kept aside as
    // "GameData.sav.corrupt-<UTC stamp>". False (with a log line) when nothing was written.
    bool Save();
    // Replaces the record with the file's when the file exists and decodes, with every member
    // brought into range; otherwise keeps the current record. An undecodable file is kept aside
    // before the next save; a file that cannot be read at all is never written over (Save()
    // returns false for the rest of the session).
    void Load();
    // Load() found a record file it could not read; saves are off.
    bool savingSuspended() const { return m_fileUnreadable; }

    // The app loop's lifecycle notices.
    void OnApplicationPause(bool pause);
    void OnApplicationQuit();

    decant::RecordData recordData;  // a fresh record exists before any file is read
    std::string filename;           // empty until Start()

private:
    // Moves the undecodable file out of the way of the next write; false when it could not.
    bool KeepUndecodableFileAside();

    bool m_fileUndecodable = false;
    bool m_fileUnreadable = false;
};

// The two calls every part that changes the record makes.
inline decant::RecordData& Record() {
    return RecordManager::RecordData();
}
inline void SaveRecord() {
    RecordManager::Instance().Save();
}

}  // namespace decant
