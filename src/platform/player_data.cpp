#include "platform/player_data.h"

#include "engine/json_record.h"
#include "engine/log.h"

namespace decant {

namespace {

// The code of a reply that is not a success, for a missing or unreadable "ec".
constexpr int kNoSuccess = -1;

}  // namespace

void from_json(const nlohmann::json& json, Data& data) {
    engine::json_record::RequireObject(json);
    engine::json_record::Read(json, "videonum", data.videonum);
    engine::json_record::Read(json, "totalcash", data.totalcash);
    engine::json_record::Read(json, "maxlevel", data.maxlevel);
}

void from_json(const nlohmann::json& json, PlayerData& reply) {
    engine::json_record::RequireObject(json);
    // A reply without a result code, or with one that is no whole number in range, is not a
    // success; the rest of the reply is still read.
    reply.ec = kNoSuccess;
    if (auto it = json.find("ec"); it != json.end()) {
        try {
            reply.ec = engine::json_record::IntegerFromJson<int>(*it);
        } catch (const nlohmann::json::exception& e) {
            engine::Log::Warning("player data reply: member \"ec\" " + it->dump() +
                                 " is unreadable (" + e.what() + "); taken as no success");
        }
    }
    engine::json_record::Read(json, "data", reply.data);
}

}  // namespace decant
