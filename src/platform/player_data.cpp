#include "platform/player_data.h"

#include "platform/json_fields.h"

namespace decant {

void from_json(const nlohmann::json& json, Data& data) {
    RequireObject(json);
    ReadOptional(json, "videonum", data.videonum);
    ReadOptional(json, "totalcash", data.totalcash);
    ReadOptional(json, "maxlevel", data.maxlevel);
}

void from_json(const nlohmann::json& json, PlayerData& reply) {
    RequireObject(json);
    // A reply without a result code is not a success.
    reply.ec = json.contains("ec") ? json.at("ec").get<int>() : -1;
    ReadOptional(json, "data", reply.data);
}

}  // namespace decant
