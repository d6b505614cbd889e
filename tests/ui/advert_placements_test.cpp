// Every rewarded-advert button asks for the video of its own placement: the host's reports and
// payouts are kept per placement, so a button that borrows another's id pays out unnoticed.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "challenge_fixture.h"
#include "engine/node.h"
#include "platform/ads/ads_dummy_handler.h"

namespace {

using decant::GameController;
using decant::UIPageId;
using namespace challengetest;

struct PlacementCase {
    const char* name;
    int level;  // the ordinary level under the page
    std::function<void()> prepare;
    UIPageId page;
    std::string button;  // a path below the page, or a node's name found anywhere below it
    const char* placement;
    double open = 1.3;  // seconds until the button takes a press
};

// Names the case in failure messages rather than its bytes.
void PrintTo(const PlacementCase& c, std::ostream* out) {
    *out << c.name;
}

// The path below the canvas of the first node called `name` below `node`.
std::optional<std::string> PathOf(const engine::Node& node, const std::string& name,
                                  const std::string& path) {
    for (const auto& child : node.children()) {
        const std::string childPath = path + "/" + child->name();
        if (child->name() == name)
            return childPath;
        if (auto found = PathOf(*child, name, childPath))
            return found;
    }
    return std::nullopt;
}

class AdvertPlacementsTest : public ChallengeTest,
                             public testing::WithParamInterface<PlacementCase> {};

TEST_P(AdvertPlacementsTest, TheButtonAsksForItsOwnPlacement) {
    const PlacementCase& c = GetParam();
    decant::AdsDummyHandler::SetReadiness(decant::AdsReadiness::Always);
    PlayLevel(c.level);
    // A level that unlocks a normal challenge offers it first; the player declines.
    if (c.page != UIPageId::FirstNormalChallenge)
        decant::UIController::Close(UIPageId::FirstNormalChallenge);
    if (c.prepare)
        c.prepare();
    if (c.page != UIPageId::Main)
        decant::UIController::Open(c.page);
    StepSeconds(c.open);
    const std::string root(ToString(c.page));
    std::string path = root + "/" + c.button;
    if (!canvas().Find(path)) {
        auto* page = canvas().Find(root);
        ASSERT_NE(page, nullptr);
        auto found = PathOf(*page, c.button, root);
        ASSERT_TRUE(found) << "no " << c.button << " on " << root;
        path = *found;
    }
    decant::AdsDummyHandler::Instance().SetRewardVideoId("");
    auto result = Click(path);
    ASSERT_TRUE(result) << result.error;
    ASSERT_TRUE(result.interactable) << path;
    EXPECT_EQ(decant::AdsDummyHandler::Instance().RewardVideoId(), c.placement);
    EXPECT_TRUE(Shown("AdsDummyCanvas/RewardPanel")) << "the video is shown";
}

const PlacementCase kCases[] = {
    {"ShopCell", 3, nullptr, UIPageId::Shop, "contentFields/1/contentFieldBtn", "level"},
    {"ShopFreeCoins", 3, nullptr, UIPageId::Shop, "watchBtn", "Free_Coins_shop"},
    {"SignInDoubling", 5, [] { GameController::SetCurChallengeLevelIndex(0); },
     UIPageId::ChallengeLevelSettle, "rewardBtn", "rewardChallenge"},
    {"NormalResultDoubling", 139, [] { GameController::SetCurNormalChallengeLevelIndex(6); },
     UIPageId::NormalChallengeLevelSettle, "rewardBtn", "rewardNormalChallenge"},
    {"NormalPreviewEntry", 139, [] { GameController::SetCurNormalChallengeLevelIndex(6); },
     UIPageId::FirstNormalChallenge, "confirmBtn", "rewardNormalChallenge"},
    {"ChallengeContinue", 139, [] { GameController::SetEnterNormalChallengeLevel(true); },
     UIPageId::ChallengeLevelFailed, "challengeRetryBtn", "rewardChallengeRetry"},
    {"SettleAccelerate", 3, nullptr, UIPageId::Settle, "accelerateBtn", "Double_Bonus_LevelEnd",
     2.1},
    {"RedEnvelope", 3, nullptr, UIPageId::RedEnvelope, "getRewardBtn", "Double_Bonus_LevelEnd",
     2.6},
    {"SkipLevel", 11, nullptr, UIPageId::Main, "btnSkipLevel", "skipLevel"},
    {"ExtraBottle", 3, nullptr, UIPageId::ExtraBottle, "clickBtn", "level"},
    {"ExtraUndo", 3, nullptr, UIPageId::ExtraUndo, "clickBtn", "undo"},
};

INSTANTIATE_TEST_SUITE_P(Buttons, AdvertPlacementsTest, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
