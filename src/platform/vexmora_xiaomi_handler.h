#pragma once

#include "engine/node.h"
#include "platform/host_activity.h"
#include "platform/platform_handler.h"

namespace decant {

class PlatformBridge;

// The platform handler of the Android channel builds: leaves through the host activity and opens
// the agreement pages in the browser; the rest answers with the channel's fixed values.
class VexmoraXiaoMiHandler : public engine::Node, public IPlatformHandler {
public:
    explicit VexmoraXiaoMiHandler(PlatformBridge& bridge);

    // The current bridge's.
    static VexmoraXiaoMiHandler& Instance();
    // The handle on the host activity class, taken by Init.
    HostHandle mainActivity;

    void Init(const AppConfigs& appConfigs) override;
    void ExitGame() override;
    bool IsAgreePolicy() override { return true; }
    bool GetSwitchState(const std::string&) override { return true; }
    void GotoMarket() override {}
    void LeisureGameSubject() override {}
    void ShowUserCenter() override {}
    std::string GetChannelName() override { return ""; }
    void ShowUserProtocolDetail() override;
    void ShowPrivacyPolicyDetail() override;
    std::optional<std::string> GetString(const std::string&) override { return std::nullopt; }
    int GetInt(const std::string&) override { return 0; }
    float GetFloat(const std::string&) override { return 0; }
    bool GetBool(const std::string&) override { return true; }
    std::string GetProductName() override;

    // Removes the host's launch logo (the start page calls it once it shows).
    void HideLogo();
};

}  // namespace decant
