/*
 * Fills the configuration records from JSON. Reading starts at the AppConfigs overload, whose
 * channel members are read through the overload for their own type; each of those fills the shared
 * fields first, directly or by way of ReadAppKeys. The from_json functions are the hooks
 * nlohmann::json finds by argument-dependent lookup, so they must stay in the namespace of their
 * records.
 */
#include "platform/app_configs.h"

#include "engine/json_record.h"

namespace decant {

using engine::json_record::Read;

namespace {

void ReadBase(const nlohmann::json& json, ChannelConfigBase& c) {
    // Runs ahead of the first Read and covers all three channel records, since each of their
    // overloads comes through here.
    engine::json_record::RequireObject(json);
    Read(json, "debug", c.debug);
    Read(json, "packageName", c.packageName);
    Read(json, "channelName", c.channelName);
    // Replaces the symbol set by the record's constructor; without the key, the constructor's
    // value stays.
    Read(json, "ScriptSymbol", c.ScriptSymbol);
    Read(json, "Version", c.Version);
    Read(json, "BundleVersionCode", c.BundleVersionCode);
    Read(json, "umengKey", c.umengKey);
    Read(json, "thinkingAppId", c.thinkingAppId);
    Read(json, "thinkingServerURL", c.thinkingServerURL);
}

void ReadAppKeys(const nlohmann::json& json, ChannelAppKeys& c) {
    ReadBase(json, c);
    Read(json, "appId", c.appId);
    Read(json, "appKey", c.appKey);
    Read(json, "appSecret", c.appSecret);
    Read(json, "splashId", c.splashId);
    Read(json, "interImgId", c.interImgId);
    Read(json, "interVideoId", c.interVideoId);
    Read(json, "bannerId", c.bannerId);
    Read(json, "rewardId", c.rewardId);
    Read(json, "nativeId", c.nativeId);
}

}  // namespace

// Does not use ReadAppKeys: this record has appKeyPay and appKeyAccount where the others have
// appKey and appSecret.
void from_json(const nlohmann::json& json, VexmoraVivoConfig& c) {
    ReadBase(json, c);
    Read(json, "appId", c.appId);
    Read(json, "appKeyPay", c.appKeyPay);
    Read(json, "appKeyAccount", c.appKeyAccount);
    Read(json, "mediaId", c.mediaId);
    Read(json, "rewardId", c.rewardId);
    Read(json, "nativeId", c.nativeId);
    Read(json, "interImgId", c.interImgId);
    Read(json, "interVideoId", c.interVideoId);
    Read(json, "splashId", c.splashId);
    Read(json, "bannerId", c.bannerId);
    Read(json, "splashTitle", c.splashTitle);
    Read(json, "splashDesc", c.splashDesc);
}

void from_json(const nlohmann::json& json, VexmoraXiaoMiConfig& c) {
    ReadAppKeys(json, c);
    Read(json, "serverURL", c.serverURL);
}

void from_json(const nlohmann::json& json, VexmoraOppoConfig& c) {
    ReadAppKeys(json, c);
}

void from_json(const nlohmann::json& json, AppConfigs& c) {
    engine::json_record::RequireObject(json);
    Read(json, "Debug", c.Debug);
    Read(json, "UMengAppKey", c.UMengAppKey);
    Read(json, "UMengChannelId", c.UMengChannelId);
    // All three channel records are read, whichever channel the build is for.
    Read(json, "VexmoraVivoConfig", c.VexmoraVivoConfig);
    Read(json, "VexmoraXiaoMiConfig", c.VexmoraXiaoMiConfig);
    Read(json, "VexmoraOppoConfig", c.VexmoraOppoConfig);
}

}  // namespace decant
