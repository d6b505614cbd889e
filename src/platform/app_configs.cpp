#include "platform/app_configs.h"

#include "platform/json_fields.h"

namespace decant {

namespace {

void ReadBase(const nlohmann::json& json, ChannelConfigBase& c) {
    RequireObject(json);
    ReadOptional(json, "debug", c.debug);
    ReadOptional(json, "packageName", c.packageName);
    ReadOptional(json, "channelName", c.channelName);
    ReadOptional(json, "ScriptSymbol", c.ScriptSymbol);
    ReadOptional(json, "Version", c.Version);
    ReadOptional(json, "BundleVersionCode", c.BundleVersionCode);
    ReadOptional(json, "umengKey", c.umengKey);
    ReadOptional(json, "thinkingAppId", c.thinkingAppId);
    ReadOptional(json, "thinkingServerURL", c.thinkingServerURL);
}

}  // namespace

void from_json(const nlohmann::json& json, VexmoraVivoConfig& c) {
    ReadBase(json, c);
    ReadOptional(json, "appId", c.appId);
    ReadOptional(json, "appKeyPay", c.appKeyPay);
    ReadOptional(json, "appKeyAccount", c.appKeyAccount);
    ReadOptional(json, "mediaId", c.mediaId);
    ReadOptional(json, "rewardId", c.rewardId);
    ReadOptional(json, "nativeId", c.nativeId);
    ReadOptional(json, "interImgId", c.interImgId);
    ReadOptional(json, "interVideoId", c.interVideoId);
    ReadOptional(json, "splashId", c.splashId);
    ReadOptional(json, "bannerId", c.bannerId);
    ReadOptional(json, "splashTitle", c.splashTitle);
    ReadOptional(json, "splashDesc", c.splashDesc);
}

void from_json(const nlohmann::json& json, VexmoraXiaoMiConfig& c) {
    ReadBase(json, c);
    ReadOptional(json, "serverURL", c.serverURL);
    ReadOptional(json, "appId", c.appId);
    ReadOptional(json, "appKey", c.appKey);
    ReadOptional(json, "appSecret", c.appSecret);
    ReadOptional(json, "splashId", c.splashId);
    ReadOptional(json, "interImgId", c.interImgId);
    ReadOptional(json, "interVideoId", c.interVideoId);
    ReadOptional(json, "bannerId", c.bannerId);
    ReadOptional(json, "rewardId", c.rewardId);
    ReadOptional(json, "nativeId", c.nativeId);
}

void from_json(const nlohmann::json& json, VexmoraOppoConfig& c) {
    ReadBase(json, c);
    ReadOptional(json, "appId", c.appId);
    ReadOptional(json, "appKey", c.appKey);
    ReadOptional(json, "appSecret", c.appSecret);
    ReadOptional(json, "splashId", c.splashId);
    ReadOptional(json, "interImgId", c.interImgId);
    ReadOptional(json, "interVideoId", c.interVideoId);
    ReadOptional(json, "bannerId", c.bannerId);
    ReadOptional(json, "rewardId", c.rewardId);
    ReadOptional(json, "nativeId", c.nativeId);
}

void from_json(const nlohmann::json& json, AppConfigs& c) {
    RequireObject(json);
    ReadOptional(json, "Debug", c.Debug);
    ReadOptional(json, "UMengAppKey", c.UMengAppKey);
    ReadOptional(json, "UMengChannelId", c.UMengChannelId);
    ReadOptional(json, "VexmoraVivoConfig", c.VexmoraVivoConfig);
    ReadOptional(json, "VexmoraXiaoMiConfig", c.VexmoraXiaoMiConfig);
    ReadOptional(json, "VexmoraOppoConfig", c.VexmoraOppoConfig);
}

}  // namespace decant
