#pragma once

#include "ui/pages/help_offer_page.h"

namespace decant {

// Five more undos, for a rewarded advert or 600 coins, when none are left. The advert is offered
// while the board holds at most 13 bottles and no extra bottle has been added in this level.
// Neither grant saves at once: the undos reach the file at the next save point (the next undo,
// level change or the app going to the background or quitting).
class ExtraUndoPage : public HelpOfferPage {
public:
    static constexpr int kMaxBottlesForAdvert = 13;
    static constexpr int kUndosGranted = 5;

    ExtraUndoPage();

protected:
    bool CanOfferAdvert() const override;
    const char* AdvertPlacement() const override;
    void GrantForAdvert() override;
    void GrantForCoins() override;
};

}  // namespace decant
