/*
 * Passes quitting and the logo's removal to the host activity, and opens the agreement pages
 * through the engine's platform services. Init comes before ExitGame and HideLogo, as both call
 * through the handle it takes.
 */
#include "platform/vexmora_xiaomi_handler.h"

#include "engine/platform_services.h"
#include "platform/build_settings.h"
#include "platform/platform_bridge.h"

namespace decant {

// Taking a PlatformBridge& is what makes the bridge's Handler pass itself in; the handle is bound
// here but taken only in Init.
VexmoraXiaoMiHandler::VexmoraXiaoMiHandler(PlatformBridge& bridge)
    : engine::Node("VexmoraXiaoMiHandler"), mainActivity(bridge.hostActivity()) {}

VexmoraXiaoMiHandler& VexmoraXiaoMiHandler::Instance() {
    return PlatformBridge::Current().Handler<VexmoraXiaoMiHandler>();
}

// The configuration is carried for the host activity; this handler reads none of it.
void VexmoraXiaoMiHandler::Init(const AppConfigs&) {
    mainActivity.Take();
}

void VexmoraXiaoMiHandler::ExitGame() {
    mainActivity->Call("ExitGame");
}

void VexmoraXiaoMiHandler::HideLogo() {
    mainActivity->Call("HideLogo");
}

void VexmoraXiaoMiHandler::ShowUserProtocolDetail() {
    engine::PlatformServices::Current().OpenURL(BuildSettings::UserAgreementUrl());
}

void VexmoraXiaoMiHandler::ShowPrivacyPolicyDetail() {
    engine::PlatformServices::Current().OpenURL(BuildSettings::PrivacyPolicyUrl());
}

std::string VexmoraXiaoMiHandler::GetProductName() {
    return BuildSettings::ProductName();
}

}  // namespace decant
