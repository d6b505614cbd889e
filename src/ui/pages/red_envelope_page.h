#pragma once

#include "engine/sequence.h"
#include "engine/tween.h"
#include "ui/ui_base_page.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace decant {

// A small cash reward in an envelope: taken for a rewarded advert, or for free on the very first
// level and on the first normal challenge (3.88, with no way to decline), or declined. From the
// third refusal on, the interval between offers is 4 levels instead of 2. Closing hands over to
// the settle page. The amount is left in the flow's envelopeCash; nothing adds it to the cash
// pool.
//
// Widgets keep the field names: "RedEnvelope/trans/redEnvelopeRect/rmbText",
// "RedEnvelope/trans/getRewardBtn" (with "redMaskImage" over it on the free offer),
// "RedEnvelope/trans/nextLevelBtn", "RedEnvelope/aMask".
class RedEnvelopePage : public UIBasePage {
public:
    // Single precision, as the tuning was first written; widened to double when drawn.
    static constexpr float kMinCash = 0.2f;
    static constexpr float kMaxCash = 0.35f;
    static constexpr int kCashDecimals = 2;
    static constexpr double kFreeCash = 3.88;
    static constexpr float kDeclineScale = 0.7f;
    static constexpr float kPulseScale = 1.1f;
    static constexpr float kPulseHalfCycle = 1;

    RedEnvelopePage();

    void OnOpen() override;
    void Close();

    // ----- buttons -----
    void GetReward();
    void NextLevel();

    // ----- layout references -----
    engine::Text* rmbText = nullptr;
    engine::Button* getRewardBtn = nullptr;
    engine::Button* nextLevelBtn = nullptr;
    engine::Widget* redEnvelopeRect = nullptr;
    engine::Image* redMaskImage = nullptr;
    engine::Image* aMask = nullptr;
    engine::Widget* trans = nullptr;
    engine::CanvasGroup* canvasGroup = nullptr;

    // ----- state -----
    double redEnvelopeCash = 0;
    engine::Sequence openSequence;
    engine::Tween rewardBtn;  // the take button's pulse
    int rewardResult = 0;     // 1 once an advert paid the envelope

    // The amount as the envelope shows it: plain decimal, no trailing zeros ("0.27", "0.3").
    static std::string FormatCash(double cash);

private:
    void BuildLayout();
    void BuildOpenSequence();
    void OnOpenSequenceDone();
    // Hands the amount to the flow (the caller saves).
    void TakeEnvelope();
    // The first normal challenge, while its reward has not been collected.
    static bool InFirstNormalChallenge();

    bool m_free = false;  // this opening offers the envelope without an advert
};

}  // namespace decant
