#pragma once

#include <optional>
#include <string>

#include "platform/app_configs.h"
#include "platform/channel_handlers.h"
#include "platform/checked_handler.h"
#include "platform/platform_handler.h"

namespace decant {

// What the store channel provides (leaving, the agreement pages, the store page, remote switches
// and settings), forwarded to the channel's platform handler. Init also loads "AppConfigs" and
// starts the advert and analytics facades. Before Init every call logs a warning and answers a
// neutral value. The state lives in the current platform bridge.
class AppManager {
public:
    struct State {
        CheckedHandler<IPlatformHandler> handler;
        std::optional<AppConfigs> appConfigs;
    };

    // Runs at the loading scene's start and again at the game scene's: the handlers are found
    // again, the record reloaded and every handler started afresh. A malformed "AppConfigs"
    // throws engine::AssetError; a missing one starts the handlers with defaults.
    static void Init();
    static void Init(const ChannelHandlers& channel);

    static IPlatformHandler* platformHandler();
    // Empty before Init and when the asset is missing.
    static const std::optional<AppConfigs>& appConfigs();

    static std::string GetChannelName();
    static void ExitGame();
    // Asks the channel; the answer is not passed on.
    static void IsAgreePolicy();
    static bool GetSwitchState(const std::string& switchType);
    static void GotoMarket();
    static void LeisureGameSubject();
    static void ShowUserCenter();
    static void ShowUserProtocolDetail();
    static void ShowPrivacyPolicyDetail();
    static std::optional<std::string> GetString(const std::string& key);
    static int GetInt(const std::string& key);
    static float GetFloat(const std::string& key);
    static bool GetBool(const std::string& key);
    static std::string GetProductName();
};

}  // namespace decant
