#pragma once

#include "engine/sequence.h"
#include "ui/ui_base_page.h"

namespace engine {
class Button;
class Widget;
}  // namespace engine

namespace decant {

// A consent page for the user agreement and privacy policy (registered; no flow opens it).
// Agreeing removes the page for good; refusing shows a notice for a while.
class ProtocolPage : public UIBasePage {
public:
    static constexpr float kReleaseDelay = 2;   // seconds of game time after agreeing
    static constexpr float kNoticeSeconds = 2;  // how long the refusal notice shows

    ProtocolPage();

    void OnOpen() override;

    void OnAgree();
    void OnRefuse();
    void OnProtocal();
    void OnPrivacy();

    engine::Button* btnAgree = nullptr;
    engine::Button* btnRefuse = nullptr;
    engine::Button* btnProtocal = nullptr;
    engine::Button* btnPrivacy = nullptr;
    engine::Widget* info = nullptr;  // the notice shown after a refusal

private:
    bool m_agreed = false;
    engine::Sequence m_hideInfo;
};

}  // namespace decant
