#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace decant {

// The fields every channel record shares. Members keep the asset's names.
struct ChannelConfigBase {
    bool debug = false;
    std::string packageName;
    std::string channelName;  // also the analytics channel id
    std::string ScriptSymbol;
    std::string Version = "1.0.0";
    int64_t BundleVersionCode = 1;
    std::string umengKey;
    std::string thinkingAppId;
    std::string thinkingServerURL;
};

struct VexmoraVivoConfig : ChannelConfigBase {
    VexmoraVivoConfig() { ScriptSymbol = "VEXMORA_VIVO"; }
    std::string appId;
    std::string appKeyPay;
    std::string appKeyAccount;
    std::string mediaId;
    std::string rewardId;
    std::string nativeId;
    std::string interImgId;
    std::string interVideoId;
    std::string splashId;
    std::string bannerId;
    std::string splashTitle;
    std::string splashDesc;
};

// The app keys and advert ids of the channels that name them alike (XiaoMi, Oppo).
struct ChannelAppKeys : ChannelConfigBase {
    std::string appId;
    std::string appKey;
    std::string appSecret;
    std::string splashId;
    std::string interImgId;
    std::string interVideoId;
    std::string bannerId;
    std::string rewardId;
    std::string nativeId;
};

struct VexmoraXiaoMiConfig : ChannelAppKeys {
    VexmoraXiaoMiConfig() { ScriptSymbol = "VEXMORA_XIAOMI"; }
    std::string serverURL;
};

struct VexmoraOppoConfig : ChannelAppKeys {
    VexmoraOppoConfig() { ScriptSymbol = "VEXMORA_OPPO"; }
};

// The application configuration record, the data asset "AppConfigs". Missing members keep their
// defaults; a member of the wrong type is an asset error naming its path.
struct AppConfigs {
    bool Debug = false;
    std::string UMengAppKey;
    std::string UMengChannelId;
    // Qualified: each member is named after its type.
    decant::VexmoraVivoConfig VexmoraVivoConfig;
    decant::VexmoraXiaoMiConfig VexmoraXiaoMiConfig;
    decant::VexmoraOppoConfig VexmoraOppoConfig;
};

void from_json(const nlohmann::json& json, VexmoraVivoConfig& config);
void from_json(const nlohmann::json& json, VexmoraXiaoMiConfig& config);
void from_json(const nlohmann::json& json, VexmoraOppoConfig& config);
void from_json(const nlohmann::json& json, AppConfigs& configs);

}  // namespace decant
