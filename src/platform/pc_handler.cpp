/*
 * Serves the channel interface on a desktop run from constants, build settings and a small table
 * of numbers, with no host activity involved. Quitting and opening the agreement pages go to the
 * engine's platform services instead. The class has no fields of its own, so one lookup never
 * affects a later one.
 */
#include "platform/pc_handler.h"

#include <string_view>
#include <utility>

#include "engine/log.h"
#include "engine/platform_services.h"
#include "platform/build_settings.h"
#include "platform/platform_bridge.h"

namespace decant {

namespace {
// The remote settings a desktop run sees.
constexpr std::pair<std::string_view, int> kRemoteInts[] = {
    {"MuteMusic", 1}, {"end", 3}, {"show_ad_end", 0}, {"end_fre", 3}};
}  // namespace

// The bridge makes the node on the first call and hands back the same one while it lives.
PCHandler& PCHandler::Instance() {
    return PlatformBridge::Current().Handler<PCHandler>();
}

// Leaves through the app's quit path, so the record is saved on the way out.
void PCHandler::ExitGame() {
    engine::PlatformServices::Current().RequestQuit();
}

void PCHandler::GotoMarket() {
    engine::Log::Info("GotoMarket");
}

void PCHandler::LeisureGameSubject() {
    engine::Log::Info("LeisureGameSubject");
}

void PCHandler::ShowUserCenter() {
    engine::Log::Info("ShowUserCenter");
}

std::string PCHandler::GetChannelName() {
    const std::string channel = "oppo";
    engine::Log::Info("GetChannelName " + channel);
    return channel;
}

void PCHandler::ShowUserProtocolDetail() {
    engine::Log::Info("PCHandler ShowUserProtocolDetail");
    engine::PlatformServices::Current().OpenURL(BuildSettings::UserAgreementUrl());
}

void PCHandler::ShowPrivacyPolicyDetail() {
    engine::Log::Info("PCHandler ShowPrivacyPolicyDetail");
    engine::PlatformServices::Current().OpenURL(BuildSettings::PrivacyPolicyUrl());
}

std::optional<std::string> PCHandler::GetString(const std::string& key) {
    engine::Log::Info("PCHandler GetString " + key);
    // The only key with a string; nullopt tells the caller there is none, which an empty string
    // would not.
    if (key == "levelTest0811")
        return "b";
    return std::nullopt;
}

int PCHandler::GetInt(const std::string& key) {
    engine::Log::Info("PCHandler GetInt " + key);
    // Names must match exactly: "end" gives 3, not the entry of "end_fre". An unknown key gives
    // -1, which keeps it distinct from the stored 0 of "show_ad_end".
    for (const auto& [name, value] : kRemoteInts) {
        if (name == key)
            return value;
    }
    return -1;
}

float PCHandler::GetFloat(const std::string& key) {
    engine::Log::Info("PCHandler GetFloat " + key);
    return 0;
}

bool PCHandler::GetBool(const std::string& key) {
    engine::Log::Info("PCHandler GetBool " + key);
    return true;
}

std::string PCHandler::GetProductName() {
    std::string name = BuildSettings::ProductName();
    engine::Log::Info(name);
    return name;
}

}  // namespace decant
