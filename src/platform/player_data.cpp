#include "platform/player_data.h"

#include "engine/json_record.h"

namespace decant {

void from_json(const nlohmann::json& json, Data& data) {
    engine::json_record::RequireObject(json);
    engine::json_record::Read(json, "videonum", data.videonum);
    engine::json_record::Read(json, "totalcash", data.totalcash);
    engine::json_record::Read(json, "maxlevel", data.maxlevel);
}

void from_json(const nlohmann::json& json, PlayerData& reply) {
    engine::json_record::RequireObject(json);
    // A reply without a result code is not a success.
    reply.ec = json.contains("ec") ? json.at("ec").get<int>() : -1;
    engine::json_record::Read(json, "data", reply.data);
}

}  // namespace decant
