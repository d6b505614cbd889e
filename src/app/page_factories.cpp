/*
 * Turns a page id into a newly built page, so that code working with UIPageId needs none of the
 * concrete page classes. The single function is a switch in which a case default-constructs one
 * page type and hands it out as a unique_ptr to UIBasePage, passing ownership to the caller.
 * Nothing is cached, so two calls with the same id give two separate pages. The page headers are
 * all included here because make_unique and the conversion to the base pointer need the complete
 * types.
 */
#include "app/page_factories.h"

#include "ui/challenge/challenge_level_exit_page.h"
#include "ui/challenge/challenge_level_failed_page.h"
#include "ui/challenge/challenge_level_settle_page.h"
#include "ui/challenge/challenge_page.h"
#include "ui/challenge/first_normal_challenge_page.h"
#include "ui/challenge/first_normal_challenge_settle_page.h"
#include "ui/challenge/normal_challenge_confirm_page.h"
#include "ui/challenge/normal_challenge_page.h"
#include "ui/challenge/normal_challenge_settle_page.h"
#include "ui/pages/extra_bottle_page.h"
#include "ui/pages/extra_undo_page.h"
#include "ui/pages/hint_page.h"
#include "ui/pages/fly_coin_page.h"
#include "ui/pages/main_page.h"
#include "ui/pages/mask_page.h"
#include "ui/pages/red_envelope_page.h"
#include "ui/pages/settle_page.h"
#include "ui/pages/speed_up_page.h"
#include "ui/pages/tips_page.h"
#include "ui/shell/info_page.h"
#include "ui/shell/protocol_page.h"
#include "ui/shell/rate_page.h"
#include "ui/shell/start_page.h"
#include "ui/shop/shop_page.h"
#include "ui/wallet/record_page.h"
#include "ui/wallet/wallet_page.h"

namespace decant {

// A new page needs its header above, a case here, a default constructor and UIBasePage as its
// public base. The declaring header only forward-declares UIBasePage, so a caller that may destroy
// the returned pointer has to include the full class itself.
std::unique_ptr<UIBasePage> CreateGamePage(UIPageId id) {
    switch (id) {
        case UIPageId::Tips:
            return std::make_unique<TipsPage>();
        case UIPageId::Mask:
            return std::make_unique<MaskPage>();
        case UIPageId::Start:
            return std::make_unique<StartPage>();
        case UIPageId::Info:
            return std::make_unique<InfoPage>();
        case UIPageId::Rate:
            return std::make_unique<RatePage>();
        case UIPageId::Protocal:
            return std::make_unique<ProtocolPage>();
        case UIPageId::Settle:
            return std::make_unique<SettlePage>();
        case UIPageId::Main:
            return std::make_unique<MainPage>();
        case UIPageId::FlyCoin:
            return std::make_unique<FlyCoinPage>();
        case UIPageId::Challenge:
            return std::make_unique<ChallengePage>();
        case UIPageId::ChallengeLevelSettle:
            return std::make_unique<ChallengeLevelSettlePage>();
        case UIPageId::ChallengeLevelFailed:
            return std::make_unique<ChallengeLevelFailedPage>();
        case UIPageId::ChallengeLevelExit:
            return std::make_unique<ChallengeLevelExitPage>();
        case UIPageId::NormalChallenge:
            return std::make_unique<NormalChallengePage>();
        case UIPageId::FirstNormalChallenge:
            return std::make_unique<FirstNormalChallengePage>();
        // The id has "Level" in its name and the class does not, here and for
        // FirstNormalChallengeLevelSettle, so a text search for one name misses the other.
        case UIPageId::NormalChallengeLevelSettle:
            return std::make_unique<NormalChallengeSettlePage>();
        case UIPageId::NormalChallengeConfirm:
            return std::make_unique<NormalChallengeConfirmPage>();
        case UIPageId::FirstNormalChallengeLevelSettle:
            return std::make_unique<FirstNormalChallengeSettlePage>();
        case UIPageId::ExtraBottle:
            return std::make_unique<ExtraBottlePage>();
        case UIPageId::ExtraUndo:
            return std::make_unique<ExtraUndoPage>();
        case UIPageId::Hint:
            return std::make_unique<HintPage>();
        case UIPageId::RedEnvelope:
            return std::make_unique<RedEnvelopePage>();
        case UIPageId::SpeedUp:
            return std::make_unique<SpeedUpPage>();
        case UIPageId::Shop:
            return std::make_unique<ShopPage>();
        case UIPageId::Wallet:
            return std::make_unique<WalletPage>();
        case UIPageId::Record:
            return std::make_unique<RecordPage>();
        case UIPageId::Splash:
            break;  // placed by a scene when it wants one, never by the page controller
    }
    // Reached for Splash and for a value cast to UIPageId that matches no case. The caller has to
    // test for null before it uses the page.
    return nullptr;
}

}  // namespace decant
