#pragma once

#include "ui/pages/help_offer_page.h"

namespace decant {

// The offer of one hint, for a rewarded advert or the tuning's price in coins (hintCoinCost).
// It opens only once the hint's move is known, so a player never pays for a board that has no
// move left to show; the grant shows it on the main page.
class HintPage : public HelpOfferPage {
public:
    HintPage();

protected:
    bool CanOfferAdvert() const override;
    const char* AdvertPlacement() const override;
    void GrantForAdvert() override;
    void GrantForCoins() override;
    int Price() const override;
};

}  // namespace decant
