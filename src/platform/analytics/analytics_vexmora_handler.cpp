/*
 * Turns level starts and finishes into tracking events sent through the host activity, and starts
 * the umeng client on login if one is installed. Init copies the configs and takes the activity
 * handle, so it has to come before Login, which reads the keys, and before the level reports,
 * which call the host. Both level reports rebuild one shared property map. The other reports
 * implemented here only write a log line.
 */
#include "platform/analytics/analytics_vexmora_handler.h"

#include "engine/float_chars.h"
#include "engine/log.h"
#include "platform/platform_bridge.h"

namespace decant {

AnalyticsVexmoraHandler::AnalyticsVexmoraHandler(PlatformBridge& bridge)
    : engine::Node("AnalyticsVexmoraHandler"), mainActivity(bridge.hostActivity()) {}

AnalyticsVexmoraHandler& AnalyticsVexmoraHandler::Instance() {
    return PlatformBridge::Current().Handler<AnalyticsVexmoraHandler>();
}

void AnalyticsVexmoraHandler::Init(const AppConfigs& configs) {
    // A copy, because Login reads the key and channel name from it later.
    appConfigs = configs;
    mainActivity.Take();
}

void AnalyticsVexmoraHandler::Register(const std::string& accountId) {
    engine::Log::Info("Register " + accountId);
}

void AnalyticsVexmoraHandler::Login(const std::string& accountId) {
    engine::Log::Info("Login " + accountId);
    if (!m_umeng)
        return;
    // The key stays out of the log.
    m_umeng->SetLogEnabled(false);
    // Logging is switched off before the client receives the key; swapping the two calls would
    // start it with its earlier log setting.
    m_umeng->Init(appConfigs.VexmoraVivoConfig.umengKey, appConfigs.VexmoraVivoConfig.channelName);
}

void AnalyticsVexmoraHandler::OnUserLv(int lv) {
    engine::Log::Info("OnUserLv " + std::to_string(lv));
}

void AnalyticsVexmoraHandler::OnLevelStart(const std::string& levelId, const std::string&) {
    // Cleared first so that no property of the previous event travels with this one.
    m_propertiesCache.clear();
    m_propertiesCache["level_id"] = levelId;
    TASDKTrack("level_start", m_propertiesCache);
}

// The scene and the time used are ignored. A levelId of "12" sends level_result with level_id "12"
// and then max_level 12; "abc" sends the event alone and logs a warning.
void AnalyticsVexmoraHandler::OnLevelFinish(const std::string& levelId, const std::string&, float) {
    m_propertiesCache.clear();
    m_propertiesCache["level_id"] = levelId;
    TASDKTrack("level_result", m_propertiesCache);
    // A level text that is not a number must not stop the report: the event went out, only the
    // user property is skipped.
    if (auto level = engine::ParseFloat(levelId)) {
        TASDKUserSet("max_level", *level);
    } else {
        engine::Log::Warning("AnalyticsVexmoraHandler: level \"" + levelId +
                             "\" is not a number; max_level not sent");
    }
}

void AnalyticsVexmoraHandler::CustomEvent(const std::string& eventId) {
    engine::Log::Info("CustomEvent " + eventId);
}

void AnalyticsVexmoraHandler::UMengSetEvent(const std::string& eventId, const std::string& key,
                                            const std::string& value) {
    engine::Log::Info("UMengSetEvent eventId: " + eventId + "    Key: " + key +
                      "    Value: " + value);
}

// An event without properties is dropped as well, so one that has nothing to say must still carry
// an entry.
void AnalyticsVexmoraHandler::TASDKTrack(const std::string& key,
                                         const AnalyticsParams& properties) {
    if (key.empty() || properties.empty())
        return;
    mainActivity->Call("TASDKTrack", {key, properties});
}

void AnalyticsVexmoraHandler::TASDKUserSet(const std::string& key, float value) {
    if (key.empty())
        return;
    mainActivity->Call("TASDKUserSetValue", {key, value});
}

// The host is called by name, so each overload has its own method there: TASDKUserSetValue for one
// number, TASDKUserSetProperties for a map.
void AnalyticsVexmoraHandler::TASDKUserSet(const AnalyticsParams& properties) {
    if (properties.empty())
        return;
    mainActivity->Call("TASDKUserSetProperties", {properties});
}

void AnalyticsVexmoraHandler::TASDKUserSetOnce(const AnalyticsParams& properties) {
    if (properties.empty())
        return;
    mainActivity->Call("TASDKUserSetOnce", {properties});
}

// Only the key is checked, so a value of 0 still goes to the host.
void AnalyticsVexmoraHandler::TASDKUserAdd(const std::string& key, float value) {
    if (key.empty())
        return;
    mainActivity->Call("TASDKUserAddValue", {key, value});
}

void AnalyticsVexmoraHandler::TASDKUserAdd(const AnalyticsParams& properties) {
    if (properties.empty())
        return;
    mainActivity->Call("TASDKUserAddProperties", {properties});
}

}  // namespace decant
