#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "levelgen/database_builder.h"
#include "puzzle/level_data.h"

namespace decant::levelgen {

// A level as stored: members at their defaults are left out (the loader restores them) and whole
// amounts are written as integers, which keeps a thousand levels small.
nlohmann::ordered_json LevelJson(const LevelData& level);

// The palette size and the numbers of skins and backgrounds of a database.
DatabaseFacts FactsOf(const nlohmann::ordered_json& database);

// Replaces the members levelgen writes and keeps every other member, in its place and order;
// generated members the database lacks are appended.
void MergeContent(nlohmann::ordered_json& database, const BuiltContent& content);

// Writes the plan's skins, backgrounds and caps in place of the database's (appended when it
// has none), so the shop's content is kept with the rest of the plan.
void MergeCosmetics(nlohmann::ordered_json& database, const CosmeticsPlan& cosmetics);

// One member per line, and one element per line in arrays of objects: diffs stay readable and a
// level is one line.
std::string FormatDatabase(const nlohmann::ordered_json& database);

// The whole run on text: the existing database (named `fileName` in errors) in, the new one out.
// Throws engine::AssetError for text that is not a JSON object, BuildError when the content cannot
// be built. `built`, when given, receives the graded levels.
std::string RegenerateDatabase(const std::string& existing, const std::string& fileName,
                               const ContentPlan& plan, uint32_t seed, int threads,
                               BuiltContent* built = nullptr);

}  // namespace decant::levelgen
