/*
 * Regenerates the level database as text: parses the existing JSON, has BuildContent make new
 * levels, puts them in and formats the result. RegenerateDatabase drives the run, and its order
 * matters, because the facts passed to the builder are counted from the database after the plan's
 * cosmetics are merged. LevelJson shrinks each level on the way out, and members not replaced pass
 * through with their values intact.
 */
#include "levelgen/database_json.h"

#include <cmath>

#include "engine/assets.h"

namespace decant::levelgen {

namespace {

using Json = nlohmann::ordered_json;

// The members every stored level keeps, even at their defaults: they say what the level is.
constexpr const char* kAlwaysWritten[] = {"FullBottleCount",    "EmptyBottleCount",
                                          "TwoColorBlockCount", "ThreeColorBlockCount",
                                          "Solution",           "BottleData"};

bool AlwaysWritten(const std::string& key) {
    for (const char* name : kAlwaysWritten) {
        if (key == name)
            return true;
    }
    return false;
}

// Only the level itself is stored; its grade stays in memory. List position is the level's index.
Json LevelList(const std::vector<GradedLevel>& levels) {
    Json list = Json::array();
    for (const auto& graded : levels)
        list.push_back(LevelJson(graded.level));
    return list;
}

}  // namespace

Json LevelJson(const LevelData& level) {
    LevelData stored = level;
    // Entries past the full bottles are only read for a tap kind, which empty bottles never get.
    stored.BottleData.resize(static_cast<size_t>(std::max(0, level.FullBottleCount)));
    const Json full = stored;
    // Taken from a fresh LevelData, so a changed default in the type also changes what is left out
    // here.
    const Json defaults = LevelData();
    Json result = Json::object();
    for (const auto& [key, value] : full.items()) {
        if (!AlwaysWritten(key) && value == defaults[key])
            continue;
        result[key] = value;
    }
    const Json normalBottle = BottleData();
    // BottleData is on the always-written list, so it is present; otherwise this lookup would add
    // a null member.
    for (auto& bottle : result["BottleData"]) {
        if (bottle["bottleType"] == normalBottle["bottleType"])
            bottle.erase("bottleType");
        for (auto& layer : bottle["WaterLayers"]) {
            const double amount = layer["Amount"].get<double>();
            // An amount of 2.0 is stored as 2, while 1.5 stays as it is.
            if (amount == std::floor(amount))
                layer["Amount"] = static_cast<int>(amount);
        }
    }
    return result;
}

// A missing member, or one that is not an array, counts as zero.
DatabaseFacts FactsOf(const Json& database) {
    auto size = [&](const char* key) {
        auto it = database.find(key);
        return it != database.end() && it->is_array() ? static_cast<int>(it->size()) : 0;
    };
    return {size("Palette"), size("Skins"), size("BackGrounds")};
}

void MergeContent(Json& database, const BuiltContent& content) {
    database["LevelData"] = LevelList(content.ordinary);
    database["ChallengeLevelData"] = LevelList(content.challenges);
    database["NormalChallengeLevelData"] = LevelList(content.normalChallenges);
    database["normalChallengeUnlockLevel"] = content.normalChallengeUnlockLevel;
    database["challengeRewardDatas"] = content.challengeRewardDatas;
    database["cashRules"] = content.cashRules;
}

void MergeCosmetics(Json& database, const CosmeticsPlan& cosmetics) {
    database["Skins"] = cosmetics.Skins;
    database["BackGrounds"] = cosmetics.BackGrounds;
    database["Caps"] = cosmetics.Caps;
}

std::string FormatDatabase(const Json& database) {
    std::string text = "{\n";
    size_t member = 0;
    for (const auto& [key, value] : database.items()) {
        text += "  " + Json(key).dump() + ": ";
        // The first element decides the layout: an array of numbers or an empty one stays on a
        // single line.
        const bool listOfRecords = value.is_array() && !value.empty() &&
                                   (value.front().is_object() || value.front().is_array());
        if (listOfRecords) {
            text += "[\n";
            for (size_t i = 0; i < value.size(); ++i) {
                text += "    " + value[i].dump() + (i + 1 < value.size() ? ",\n" : "\n");
            }
            text += "  ]";
        } else {
            text += value.dump();
        }
        // The count is raised before the comparison, so the last member gets no comma.
        text += ++member < database.size() ? ",\n" : "\n";
    }
    return text + "}\n";
}

std::string RegenerateDatabase(const std::string& existing, const std::string& fileName,
                               const ContentPlan& plan, uint32_t seed, int threads,
                               BuiltContent* built) {
    Json database;
    try {
        database = Json::parse(existing);
    } catch (const nlohmann::json::parse_error& e) {
        throw engine::Resources::FromJsonError(fileName, e);
    }
    if (!database.is_object())
        throw engine::AssetError(fileName, "/", "must be a JSON object");
    // Must precede FactsOf, since reward indices are checked against the new counts. If the plan
    // brings six skins to a database with four, a reward naming skin 5 passes.
    if (plan.cosmetics)
        MergeCosmetics(database, *plan.cosmetics);
    BuiltContent content = BuildContent(plan, seed, FactsOf(database), threads);
    MergeContent(database, content);
    // Moved out only after the merge has read it.
    if (built)
        *built = std::move(content);
    return FormatDatabase(database);
}

}  // namespace decant::levelgen
