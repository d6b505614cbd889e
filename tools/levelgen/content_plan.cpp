#include "levelgen/content_plan.h"

#include "engine/assets.h"
#include "engine/file_io.h"

namespace decant::levelgen {

namespace {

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

void Require(bool ok, const std::string& file, const std::string& path, const std::string& what) {
    if (!ok)
        throw engine::AssetError(file, path, what);
}

// Each list as the shop shows it: six items with distinct names, every picture named.
template <class Record>
std::vector<Record> ReadCosmeticList(const nlohmann::json& cosmetics, const char* key,
                                     const std::string& file) {
    const std::string path = std::string("/cosmetics/") + key;
    std::vector<Record> list = cosmetics.at(key).get<std::vector<Record>>();
    Require(list.size() == kCosmeticsPerList, file, path,
            "needs " + std::to_string(kCosmeticsPerList) + " items, one per shop cell");
    for (size_t i = 0; i < list.size(); ++i) {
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

const WallPlan& ContentPlan::WallFor(int colors) const {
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

ContentPlan ParseContentPlan(const nlohmann::json& json, const std::string& file) {
    ContentPlan plan;
    try {
        Get(json, "seed", plan.seed);
        Get(json, "candidatesPerLevel", plan.candidatesPerLevel);
        const auto& ordinary = json.at("ordinary");
        for (const auto& s : ordinary.at("stages")) {
            StagePlan stage;
            Get(s, "colors", stage.colors);
            Get(s, "levels", stage.levels);
            Get(s, "endLength", stage.endLength);
            plan.ordinary.stages.push_back(stage);
        }
        Get(ordinary, "startLength", plan.ordinary.startLength);
        for (auto [key, cadence] : {std::pair{"breather", &plan.ordinary.breather},
                                    {"tight", &plan.ordinary.tight},
                                    {"hideColor", &plan.ordinary.hideColor},
                                    {"lock", &plan.ordinary.lock},
                                    {"tap", &plan.ordinary.tap}}) {
            if (auto it = ordinary.find(key); it != ordinary.end())
                *cadence = ReadCadence(*it);
        }
        if (auto it = ordinary.find("firstLevel"); it != ordinary.end())
            plan.ordinary.firstLevel = it->get<LevelData>();
        if (auto it = ordinary.find("tight"); it != ordinary.end()) {
            Get(*it, "fromColors", plan.ordinary.tightFromColors);
        }
        for (const auto& w : json.at("walls")) {
            WallPlan wall;
            Get(w, "upToColors", wall.upToColors);
            Get(w, "half", wall.half);
            Get(w, "colors", wall.colors);
            Get(w, "emptyBottles", wall.emptyBottles);
            Get(w, "taps", wall.taps);
            Get(w, "scrambleMoves", wall.scrambleMoves);
            plan.walls.push_back(wall);
        }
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
        throw engine::Resources::FromJsonError(file, e);
    }
    Require(!plan.ordinary.stages.empty(), file, "/ordinary/stages", "needs at least one stage");
    Require(!plan.walls.empty(), file, "/walls", "needs at least one wall board");
    Require(plan.candidatesPerLevel >= 1, file, "/candidatesPerLevel", "must be at least 1");
    return plan;
}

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
