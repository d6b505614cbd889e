#pragma once

#include "engine/node.h"
#include "platform/platform_handler.h"

namespace decant {

// Stands in for the host activity on desktop runs: fixed answers, each logged, and the agreement
// pages in the system browser.
class PCHandler : public engine::Node, public IPlatformHandler {
public:
    PCHandler() : engine::Node("PCHandler") {}

    // The current bridge's.
    static PCHandler& Instance();

    void Init(const AppConfigs&) override {}
    void ExitGame() override;
    bool IsAgreePolicy() override { return true; }
    bool GetSwitchState(const std::string&) override { return true; }
    void GotoMarket() override;
    void LeisureGameSubject() override;
    void ShowUserCenter() override;
    std::string GetChannelName() override;
    void ShowUserProtocolDetail() override;
    void ShowPrivacyPolicyDetail() override;
    std::optional<std::string> GetString(const std::string& key) override;
    int GetInt(const std::string& key) override;
    float GetFloat(const std::string& key) override;
    bool GetBool(const std::string& key) override;
    std::string GetProductName() override;
};

}  // namespace decant
