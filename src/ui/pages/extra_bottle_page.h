#pragma once

#include "ui/pages/help_offer_page.h"

namespace decant {

// An extra empty bottle on the board, for a rewarded advert or 600 coins, when the stock is
// empty. The advert is offered while the board holds at most 13 bottles; its grant is saved at
// once, the coin purchase waits for the next save point.
class ExtraBottlePage : public HelpOfferPage {
public:
    static constexpr int kMaxBottlesForAdvert = 13;

    ExtraBottlePage();

protected:
    bool CanOfferAdvert() const override;
    const char* AdvertPlacement() const override;
    void GrantForAdvert() override;
    void GrantForCoins() override;
    bool CanGrant() const override;
};

}  // namespace decant
