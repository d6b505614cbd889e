#pragma once

#include <functional>
#include <nlohmann/json_fwd.hpp>

namespace decant {

// Reply records of the player-data service, members named as the server's keys. The game sends
// no request yet; these fix the shape of an answer.
struct Data {
    int videonum = 0;     // adverts watched
    float totalcash = 0;  // cash earned in total
    int maxlevel = 0;     // highest level reached
};

struct PlayerData {
    int ec = 0;  // 0 is success
    Data data;
};

using GetPlayerDataCallback = std::function<void(bool success, const PlayerData& data)>;

void from_json(const nlohmann::json& json, Data& data);
void from_json(const nlohmann::json& json, PlayerData& reply);

}  // namespace decant
