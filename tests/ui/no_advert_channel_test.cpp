// A copy of the game without adverts (the browser page, the package): no interstitial and no
// banner reach the player, no button offers a video, and the cash rewards that adverts fund are
// nowhere to be seen; the offers fall back to coins.
#include <gtest/gtest.h>

#include <string>

#include "challenge_fixture.h"
#include "platform/ads/ads_manager.h"
#include "platform/ads/ads_none_handler.h"

namespace {

using decant::GameController;
using decant::UIController;
using decant::UIPageId;

class NoAdvertChannelTest : public challengetest::ChallengeTest {
protected:
    void SetUp() override {
        LevelLoopTest::SetUp();
        platform().SetTestAdverts(false);
        Boot();
    }
};

TEST_F(NoAdvertChannelTest, TheGameRunsOnTheNoAdvertHandler) {
    EXPECT_FALSE(decant::AdsManager::HasAdverts());
    EXPECT_NE(dynamic_cast<decant::AdsNoneHandler*>(decant::AdsManager::adsHandler()), nullptr);
}

TEST_F(NoAdvertChannelTest, TheSettlePageShowsNoCashTierAndNoInterstitialFollows) {
    WaitOutAdvertSpacing();
    PlayLevel(4);
    GameController::FinishLevel();
    ASSERT_TRUE(IsOpen(UIPageId::Settle));
    StepSeconds(2.2);
    EXPECT_TRUE(Shown("Settle/content/nextLevelBtn"));
    for (const char* part : {"accelerateBtn", "progressCaption", "progressBar"})
        EXPECT_FALSE(Shown(std::string("Settle/content/panel/") + part)) << part;
    EXPECT_FALSE(Shown("AdsDummyCanvas")) << "no test advert panel";
    EXPECT_EQ(LogCount("ShowInterstitial"), 0);
}

TEST_F(NoAdvertChannelTest, TheLevelPageHasNoSkipAndTheHelpOffersAskForCoinsOnly) {
    PlayLevel(11);
    UIController::Close(UIPageId::FirstNormalChallenge);
    Step();
    EXPECT_TRUE(Shown("Main/btnUndo"));
    EXPECT_FALSE(Shown("Main/btnSkipLevel")) << "a skip is paid by an advert only";
    for (UIPageId offer : {UIPageId::ExtraBottle, UIPageId::ExtraUndo}) {
        UIController::Open(offer);
        StepSeconds(1.3);
        const std::string root(ToString(offer));
        EXPECT_FALSE(Shown(root + "/trans/panel/clickBtn")) << root;
        EXPECT_TRUE(Interactable(root + "/trans/panel/coinBtn")) << root;
        UIController::Close(offer);
        StepSeconds(0.6);
    }
    UIController::Open(UIPageId::Shop);
    StepSeconds(1.3);
    EXPECT_FALSE(Shown("Shop/watchBtn")) << "free coins are an advert's reward";
}

}  // namespace
