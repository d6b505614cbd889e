/*
 * Turns the JSON content plan into a ContentPlan, checks it, and derives the targets of single
 * levels from it. LoadContentPlan reads and parses the text and passes it to ParseContentPlan,
 * which fills the structs, leaves defaults where optional keys are absent, and checks the rules
 * between fields last. The OrdinaryPlan methods then work from a zero-based level index: BeatOf
 * places it in the rhythm, DeadEndCap builds on that, and DeadEndFloor on both. They keep no
 * state, but rely on limits the parser has enforced, such as the minimum cycle length.
 */
#include "levelgen/content_plan.h"

#include <algorithm>

#include "engine/assets.h"
#include "engine/file_io.h"

namespace decant::levelgen {

namespace {

// An absent key leaves `out` untouched, so the initial values of the plan structs act as the
// defaults. A key that is present with the wrong type throws a json exception instead of falling
// back.
template <class T>
void Get(const nlohmann::json& j, const char* key, T& out) {
    if (auto it = j.find(key); it != j.end())
        out = it->get<T>();
}

Cadence ReadCadence(const nlohmann::json& j) {
    Cadence c;
    Get(j, "from", c.from);
    Get(j, "every", c.every);
    Get(j, "offset", c.offset);
    Get(j, "share", c.share);
    return c;
}

// `path` is written as a JSON pointer, so the error leads to the offending entry in the file.
void Require(bool ok, const std::string& file, const std::string& path, const std::string& what) {
    if (!ok)
        throw engine::AssetError(file, path, what);
}

// Each list as the shop shows it: six items with distinct names, every picture named.
template <class Record>
std::vector<Record> ReadCosmeticList(const nlohmann::json& cosmetics, const char* key,
                                     const std::string& file) {
    const std::string path = std::string("/cosmetics/") + key;
    // at() throws when the list is absent: the cosmetics section as a whole is optional, but once
    // present it needs all three lists.
    std::vector<Record> list = cosmetics.at(key).get<std::vector<Record>>();
    // ReadCosmetics indexes all three lists up to kCosmeticsPerList without further checks, so the
    // exact size must be settled here.
    Require(list.size() == kCosmeticsPerList, file, path,
            "needs " + std::to_string(kCosmeticsPerList) + " items, one per shop cell");
    for (size_t i = 0; i < list.size(); ++i) {
        // Each item is compared with those before it, so the error points at the later one: equal
        // names at 0 and 3 are reported at /3/Name.
        for (size_t j = 0; j < i; ++j) {
            Require(list[j].Name != list[i].Name, file, path + "/" + std::to_string(i) + "/Name",
                    "repeats the name \"" + list[i].Name + "\"");
        }
    }
    return list;
}

CosmeticsPlan ReadCosmetics(const nlohmann::json& json, const std::string& file) {
    CosmeticsPlan cosmetics;
    cosmetics.Skins = ReadCosmeticList<BottleSkinData>(json, "Skins", file);
    cosmetics.BackGrounds = ReadCosmeticList<BgData>(json, "BackGrounds", file);
    cosmetics.Caps = ReadCosmeticList<CapData>(json, "Caps", file);
    // Builds the path from its parts, for example /cosmetics/Skins/2/WaterSprite.
    const auto named = [&](const std::string& sprite, const char* list, size_t i,
                           const char* member) {
        Require(!sprite.empty(), file,
                std::string("/cosmetics/") + list + "/" + std::to_string(i) + "/" + member,
                "must name a picture");
    };
    for (size_t i = 0; i < kCosmeticsPerList; ++i) {
        named(cosmetics.Skins[i].BottleSprite, "Skins", i, "BottleSprite");
        named(cosmetics.Skins[i].WaterSprite, "Skins", i, "WaterSprite");
        named(cosmetics.Skins[i].SkinInShopSprite, "Skins", i, "SkinInShopSprite");
        named(cosmetics.BackGrounds[i].BgSprite, "BackGrounds", i, "BgSprite");
        named(cosmetics.BackGrounds[i].BgInShopSprite, "BackGrounds", i, "BgInShopSprite");
        named(cosmetics.Caps[i].CapSprite, "Caps", i, "CapSprite");
        named(cosmetics.Caps[i].CapInShopSprite, "Caps", i, "CapInShopSprite");
    }
    return cosmetics;
}

}  // namespace

int OrdinaryPlan::LevelCount() const {
    int count = 0;
    for (const auto& stage : stages)
        count += stage.levels;
    return count;
}

// Finds the cycle that holds the level and names the beat from the position in it. With from 10
// and cycles {5, 7}, level 14 is a peak, 15 a rest, 21 a peak and 22 a rest, where the list starts
// over with the cycle of 5.
Beat OrdinaryPlan::BeatOf(int index) const {
    if (rhythm.cycles.empty() || index < rhythm.from)
        return Beat::Plain;
    // Walk the cycles from the rhythm's start; a cycle's last level is its peak, and the level
    // after a peak (the next cycle's first) rests.
    int start = rhythm.from;
    // Has no end condition of its own: it returns only because `start` grows past the index, which
    // needs positive lengths. ParseContentPlan demands at least 2.
    for (size_t c = 0;; c = (c + 1) % rhythm.cycles.size()) {
        const int length = rhythm.cycles[c];
        if (index < start + length) {
            const int at = index - start;
            if (at == length - 1)
                return Beat::Peak;
            // The first cycle has no peak before it, so its opening level gets no rest.
            if (at == 0 && start > rhythm.from)
                return Beat::Rest;
            // The middle lift rests on the level after it, which keeps one before the peak.
            const int middle = (length - 1) / 2;
            // Only cycles of 6 or more levels have room for the lift. Length 7 gives hard at 3,
            // rest at 4, plain at 5 and peak at 6; length 5 has middle 2, and 2 + 2 < 4 fails.
            const bool lifts = rhythm.hardFrom >= 0 && middle > 0 && middle + 2 < length - 1;
            if (lifts && at == middle && index >= rhythm.hardFrom)
                return Beat::Hard;
            // Tests the level before against hardFrom, so a rest follows only a lift that really
            // took place.
            if (lifts && at == middle + 1 && index - 1 >= rhythm.hardFrom)
                return Beat::Rest;
            return Beat::Plain;
        }
        start += length;
    }
}

// Moves in a straight line from opening.start at index 0 to opening.end at reachAt, then stays
// there. With 0.2, 0.6 and 100, index 50 allows 0.4 and index 100 or later 0.6. A peak may raise
// the cap but never lowers it.
double OrdinaryPlan::DeadEndCap(int index) const {
    if (index < rhythm.from)
        return 0;  // the teaching levels forgive every first move
    const double t = opening.reachAt > 0 ? std::min(1.0, double(index) / opening.reachAt) : 1.0;
    const double cap = opening.start + (opening.end - opening.start) * t;
    return BeatOf(index) == Beat::Peak ? std::max(cap, opening.peak) : cap;
}

// Gives the share of climb.rise reached at this level. The + 1 makes the first climbing level rise
// already and the last one reach the full value: with 600 levels, from 200 and rise 8, index 200
// gives 0.02, index 399 gives 4 and index 599 gives 8.
double OrdinaryPlan::ClimbRise(int index) const {
    const int span = LevelCount() - climb.from;
    if (!climb.Covers(index) || span <= 0)
        return 0;
    return climb.rise * std::min(1.0, double(index - climb.from + 1) / span);
}

// Takes the larger of the peak floor and the climb floor, then limits it by the cap. Rest levels
// get no climb floor, so they can stay forgiving during the climb.
double OrdinaryPlan::DeadEndFloor(int index) const {
    const Beat beat = BeatOf(index);
    double floor = 0;
    if (beat == Beat::Peak && index >= shapes.harshFrom)
        floor = opening.peakFloor;
    const int span = LevelCount() - climb.from;
    if (climb.Covers(index) && beat != Beat::Rest && span > 0) {
        const double t = std::min(1.0, double(index - climb.from + 1) / span);
        floor = std::max(
            floor, climb.deadEndFloorStart + (climb.deadEndFloorEnd - climb.deadEndFloorStart) * t);
    }
    // The cap wins where the two conflict, so the floor can never exceed it: a floor of 0.3 under
    // a cap of 0.25 becomes 0.25. Before the rhythm starts the cap is 0, and so is the floor.
    return std::min(floor, DeadEndCap(index));
}

// An exact colour count wins wherever it stands in the list; otherwise the first entry whose
// upToColors is large enough is taken, so list order matters. With bounds 5 and 8, 6 colours take
// the second entry, and 9 fall through to the last. `walls` must not be empty and must outlive the
// returned reference.
const WallPlan& ContentPlan::WallFor(const std::vector<WallPlan>& walls, int colors) {
    for (const WallPlan& wall : walls) {
        if (wall.colors == colors)
            return wall;
    }
    for (const WallPlan& wall : walls) {
        if (colors <= wall.upToColors)
            return wall;
    }
    return walls.back();
}

namespace {

// No field is mandatory, and the file's order is kept because WallFor depends on it.
std::vector<WallPlan> ReadWalls(const nlohmann::json& list) {
    std::vector<WallPlan> walls;
    for (const auto& w : list) {
        WallPlan wall;
        Get(w, "upToColors", wall.upToColors);
        Get(w, "half", wall.half);
        Get(w, "colors", wall.colors);
        Get(w, "emptyBottles", wall.emptyBottles);
        Get(w, "taps", wall.taps);
        Get(w, "lockedBelow", wall.lockedBelow);
        Get(w, "scrambleMoves", wall.scrambleMoves);
        walls.push_back(wall);
    }
    return walls;
}

}  // namespace

// Sections fetched with at() are required and throw when absent: ordinary and its stages, walls,
// challenge and normalChallenges. Those looked up with find() are optional. The limits are checked
// after everything has been read, so they apply to defaults as well as to values from the file.
ContentPlan ParseContentPlan(const nlohmann::json& json, const std::string& file) {
    ContentPlan plan;
    try {
        Get(json, "seed", plan.seed);
        Get(json, "candidatesPerLevel", plan.candidatesPerLevel);
        const auto& ordinary = json.at("ordinary");
        OrdinaryPlan& o = plan.ordinary;
        for (const auto& s : ordinary.at("stages")) {
            StagePlan stage;
            Get(s, "colors", stage.colors);
            Get(s, "levels", stage.levels);
            Get(s, "endDifficulty", stage.endDifficulty);
            o.stages.push_back(stage);
        }
        Get(ordinary, "startDifficulty", o.startDifficulty);
        if (auto it = ordinary.find("rhythm"); it != ordinary.end()) {
            Get(*it, "from", o.rhythm.from);
            Get(*it, "cycles", o.rhythm.cycles);
            Get(*it, "peak", o.rhythm.peak);
            Get(*it, "rest", o.rhythm.rest);
            Get(*it, "hardFrom", o.rhythm.hardFrom);
            Get(*it, "hard", o.rhythm.hard);
        }
        if (auto it = ordinary.find("climb"); it != ordinary.end()) {
            ClimbPlan& climb = o.climb;
            Get(*it, "from", climb.from);
            Get(*it, "rise", climb.rise);
            Get(*it, "refineSteps", climb.refineSteps);
            Get(*it, "deadEndFloorStart", climb.deadEndFloorStart);
            Get(*it, "deadEndFloorEnd", climb.deadEndFloorEnd);
            // The pairs point into the plan itself, so assigning through `cadence` fills it.
            // ReadCadence starts from a fresh Cadence, so a key that is present replaces the whole
            // entry: fields it omits get Cadence's defaults, not values set in ClimbPlan.
            for (auto [key, cadence] : {std::pair{"hideColor", &climb.hideColor},
                                        {"hiddenTaps", &climb.hiddenTaps},
                                        {"hiddenLocks", &climb.hiddenLocks}}) {
                if (auto c = it->find(key); c != it->end())
                    *cadence = ReadCadence(*c);
            }
        }
        if (auto it = ordinary.find("marks"); it != ordinary.end()) {
            Get(*it, "from", o.marks.from);
            Get(*it, "hard", o.marks.hard);
            Get(*it, "veryHard", o.marks.veryHard);
        }
        if (auto it = ordinary.find("shapes"); it != ordinary.end()) {
            Get(*it, "tightFrom", o.shapes.tightFrom);
            Get(*it, "harshFrom", o.shapes.harshFrom);
        }
        if (auto it = ordinary.find("opening"); it != ordinary.end()) {
            Get(*it, "start", o.opening.start);
            Get(*it, "end", o.opening.end);
            Get(*it, "reachAt", o.opening.reachAt);
            Get(*it, "peak", o.opening.peak);
            Get(*it, "peakFloor", o.opening.peakFloor);
        }
        // Works like the climb's cadences above, but fills the ones that belong to the ordinary
        // plan directly.
        for (auto [key, cadence] :
             {std::pair{"hideColor", &o.hideColor}, {"lock", &o.lock}, {"tap", &o.tap}}) {
            if (auto it = ordinary.find(key); it != ordinary.end())
                *cadence = ReadCadence(*it);
        }
        if (auto it = ordinary.find("firstLevel"); it != ordinary.end())
            o.firstLevel = it->get<LevelData>();
        plan.walls = ReadWalls(json.at("walls"));
        if (auto it = json.find("lockWalls"); it != json.end())
            plan.lockWalls = ReadWalls(*it);
        const auto& c = json.at("challenge");
        ChallengePlan& challenge = plan.challenge;
        Get(c, "count", challenge.count);
        Get(c, "fromColors", challenge.fromColors);
        Get(c, "toColors", challenge.toColors);
        Get(c, "weekEndExtraColors", challenge.weekEndExtraColors);
        Get(c, "timeEvery", challenge.timeEvery);
        Get(c, "hideColorEvery", challenge.hideColorEvery);
        Get(c, "lockEvery", challenge.lockEvery);
        Get(c, "tapEvery", challenge.tapEvery);
        Get(c, "stepsShare", challenge.stepsShare);
        Get(c, "stepsMinimumMargin", challenge.stepsMinimumMargin);
        Get(c, "timeBaseSeconds", challenge.timeBaseSeconds);
        Get(c, "timePerMoveSeconds", challenge.timePerMoveSeconds);
        for (const auto& n : json.at("normalChallenges")) {
            NormalChallengePlan normal;
            Get(n, "unlockLevel", normal.unlockLevel);
            Get(n, "playType", normal.playType);
            Get(n, "restrictType", normal.restrictType);
            Get(n, "colors", normal.colors);
            plan.normalChallenges.push_back(normal);
        }
        Get(json, "challengeRewardDatas", plan.challengeRewardDatas);
        Get(json, "cashRules", plan.cashRules);
        if (auto it = json.find("cosmetics"); it != json.end())
            plan.cosmetics = ReadCosmetics(*it, file);
    } catch (const nlohmann::json::exception& e) {
        // Every json error from the sections above ends here and is rethrown with the file's name.
        throw engine::Resources::FromJsonError(file, e);
    }
    // WallFor falls back on the last entry of the list it is given, so neither wall list may be
    // empty.
    Require(!plan.ordinary.stages.empty(), file, "/ordinary/stages", "needs at least one stage");
    Require(!plan.walls.empty(), file, "/walls", "needs at least one wall board");
    Require(!plan.lockWalls.empty(), file, "/lockWalls", "needs at least one wall board");
    // Guards the walk in BeatOf, which would not advance over cycles of length zero; with 2 the
    // peak and the following rest also fall on different levels.
    for (size_t c = 0; c < plan.ordinary.rhythm.cycles.size(); ++c) {
        Require(plan.ordinary.rhythm.cycles[c] >= 2, file,
                "/ordinary/rhythm/cycles/" + std::to_string(c),
                "a cycle needs room for a peak and a rest");
    }
    Require(plan.candidatesPerLevel >= 1, file, "/candidatesPerLevel", "must be at least 1");
    const ClimbPlan& climb = plan.ordinary.climb;
    // Keeps the span in ClimbRise and DeadEndFloor at 1 or more, since both divide by LevelCount()
    // - climb.from.
    Require(climb.from < plan.ordinary.LevelCount(), file, "/ordinary/climb/from",
            "must lie before the last level");
    Require(climb.refineSteps >= 0, file, "/ordinary/climb/refineSteps", "must not be negative");
    // With both ends inside 0 to 1 and in rising order, every floor interpolated between them
    // stays in that range too.
    Require(climb.deadEndFloorStart >= 0 && climb.deadEndFloorEnd <= 1 &&
                climb.deadEndFloorStart <= climb.deadEndFloorEnd,
            file, "/ordinary/climb/deadEndFloorEnd", "floors are shares from 0 to 1 that rise");
    const MarkPlan& marks = plan.ordinary.marks;
    Require(marks.hard > 0 && marks.hard <= marks.veryHard, file, "/ordinary/marks/veryHard",
            "a very hard level must be at least as hard as a hard one");
    return plan;
}

// Adds only the file access to ParseContentPlan. An unreadable file and broken syntax are reported
// separately, both under the file's name.
ContentPlan LoadContentPlan(const std::filesystem::path& file) {
    auto text = engine::ReadWholeFile(file);
    if (!text)
        throw engine::AssetError(file.string(), "", "cannot be read");
    nlohmann::json json;
    try {
        json = nlohmann::json::parse(*text);
    } catch (const nlohmann::json::parse_error& e) {
        throw engine::Resources::FromJsonError(file.string(), e);
    }
    return ParseContentPlan(json, file.string());
}

}  // namespace decant::levelgen
