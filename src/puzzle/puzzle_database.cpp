/*
 * Answers look-ups on the level, skin, cap, background and palette lists, and draws a random entry
 * the player has not unlocked. The public methods only choose a list and pass it to a file-local
 * helper, so the range, name and draw rules are each kept in one place. Pointers handed out lead
 * into the vectors themselves and stop being valid once that vector grows or is reassigned.
 */
#include "puzzle/puzzle_database.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/random.h"

namespace decant {

namespace {

const decant::LevelData* At(const std::vector<decant::LevelData>& list, int index) {
    if (index < 0 || index >= int(list.size()))
        return nullptr;
    return &list[size_t(index)];
}

// A linear scan from the front, so with duplicate names the lowest index wins.
template <class T>
const T* ByName(const std::vector<T>& list, const std::string& name) {
    for (const auto& entry : list) {
        if (entry.Name == name)
            return &entry;
    }
    return nullptr;
}

// Gathers the index of each entry whose name is missing from `unlocked`, then makes one draw among
// them. With entries A, B, C and B unlocked, scratch becomes {0, 2}, and drawing position 1
// returns index 2. Scratch is the database's shared member, so calls on the same database must not
// overlap, although the public methods are const.
template <class T>
int RandomLocked(const std::vector<T>& list, const std::vector<std::string>& unlocked,
                 std::vector<int>& scratch, const char* what) {
    scratch.clear();
    for (size_t i = 0; i < list.size(); ++i) {
        if (std::find(unlocked.begin(), unlocked.end(), list[i].Name) == unlocked.end()) {
            scratch.push_back(int(i));
        }
    }
    if (scratch.empty()) {
        // Drawing from an empty list has no answer; callers get a neutral index instead.
        engine::Log::Warning(std::string("RandomGetUnlock") + what + "Index: nothing is locked");
        return -1;
    }
    return scratch[size_t(engine::Random::Range(0, int(scratch.size())))];
}

}  // namespace

const decant::LevelData* PuzzleDatabase::GetLevel(int index) const {
    return At(LevelData, index);
}

const decant::LevelData* PuzzleDatabase::GetChallengeLevel(int index) const {
    return At(ChallengeLevelData, index);
}

const decant::LevelData* PuzzleDatabase::GetNormalChallengeLevel(int index) const {
    return At(NormalChallengeLevelData, index);
}

const BottleSkinData* PuzzleDatabase::GetSkinDataByName(const std::string& name) const {
    return ByName(Skins, name);
}

const CapData* PuzzleDatabase::GetCapDataByName(const std::string& name) const {
    return ByName(Caps, name);
}

const BgData* PuzzleDatabase::GetBgDataByName(const std::string& name) const {
    return ByName(BackGrounds, name);
}

int PuzzleDatabase::RandomGetUnlockBottleIndex(
    const std::vector<std::string>& unlockedNames) const {
    return RandomLocked(Skins, unlockedNames, tempIndexList, "Bottle");
}

int PuzzleDatabase::RandomGetUnlockBgIndex(const std::vector<std::string>& unlockedNames) const {
    return RandomLocked(BackGrounds, unlockedNames, tempIndexList, "Bg");
}

engine::Color PuzzleDatabase::PaletteColor(int colorIndex) const {
    if (colorIndex < 0 || colorIndex >= int(Palette.size()))
        return {1, 0, 1, 1};
    return Palette[size_t(colorIndex)];
}

}  // namespace decant
