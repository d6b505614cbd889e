#pragma once

#include <optional>
#include <string>

namespace decant {

struct AppConfigs;

// What a store channel provides to the game. One implementation per channel build.
class IPlatformHandler {
public:
    virtual ~IPlatformHandler() = default;

    virtual void Init(const AppConfigs& appConfigs) = 0;
    virtual void ExitGame() = 0;
    virtual bool IsAgreePolicy() = 0;
    virtual bool GetSwitchState(const std::string& switchType) = 0;
    virtual void GotoMarket() = 0;
    virtual void LeisureGameSubject() = 0;
    virtual void ShowUserCenter() = 0;
    virtual std::string GetChannelName() = 0;
    virtual void ShowUserProtocolDetail() = 0;
    virtual void ShowPrivacyPolicyDetail() = 0;
    // nullopt: the channel has no string for the key.
    virtual std::optional<std::string> GetString(const std::string& key) = 0;
    virtual int GetInt(const std::string& key) = 0;
    virtual float GetFloat(const std::string& key) = 0;
    virtual bool GetBool(const std::string& key) = 0;
    virtual std::string GetProductName() = 0;
};

}  // namespace decant
