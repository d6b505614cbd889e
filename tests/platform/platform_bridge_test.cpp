// The platform bridge as the owner of the platform layer: two side by side share nothing, the
// current one answers the facades, and destroying one takes all of it away.
#include <gtest/gtest.h>

#include "engine/scene.h"
#include "platform/ads/ads_vexmora_xiaomi_handler.h"
#include "platform/ads/ads_vivo_handler.h"
#include "platform/platform_bridge.h"
#include "platform_fixture.h"

namespace {

using decant::AdsManager;
using decant::AppManager;
using decant::ChannelHandlers;
using decant::PlatformBridge;

// The fixture's bridge plays the first game. Further bridges are made in inner scopes, whose end
// destroys them while the first lives on.
class PlatformBridgeTest : public platformtest::PlatformTest {
protected:
    // Counts across bridges, since their handlers all hang under the same persistent root: two
    // bridges with the same handler class give 2.
    static int PersistentObjectsNamed(const std::string& name) {
        int count = 0;
        for (const auto& child : engine::Scene::Persistent().children())
            count += child->name() == name;
        return count;
    }
};

// A second game beside the first: a bridge of its own on a host of its own, another channel.
struct SecondGame {
    // The new bridge is already current when the body runs, so Init wires this game and not the
    // first. Members are initialised before the body, so host exists although it is declared after
    // bridge.
    SecondGame() {
        bridge.hostActivity().Install(host);
        AppManager::Init(ChannelHandlers::Vivo());
    }
    PlatformBridge bridge;
    std::shared_ptr<decant::RecordingHostActivity> host =
        std::make_shared<decant::RecordingHostActivity>();
};

TEST_F(PlatformBridgeTest, TwoBridgesSideBySideKeepTheirHandlersHostsAndSwitchesApart) {
    AppManager::Init(ChannelHandlers::Xiaomi());
    int firstRewards = 0;
    // Leaves a reward pending in the first game. It must survive everything the second game does
    // and be paid only by the first host's message at the end.
    AdsManager::ShowRewardVideo("undo", [&] { ++firstRewards; });
    // Removes the ShowRewardVideo call, so the list checked later holds only HideBanner.
    host->Clear();
    {
        SecondGame second;
        EXPECT_EQ(&PlatformBridge::Current(), &second.bridge) << "the one made last answers";
        AdsManager::SetHideAds(true);
        std::vector<std::string> mask;
        // Set while the second bridge is current, so the hooks belong to that game.
        decant::MaskPageHooks::Set([&] { mask.push_back("open"); }, {});
        AdsManager::HideBanner();
        EXPECT_EQ(second.host->CallLines(), std::vector<std::string>{"HideBanner()"});
        // The Vivo set uses the same platform class as Xiaomi, hence two objects of one name.
        EXPECT_EQ(PersistentObjectsNamed("VexmoraXiaoMiHandler"), 2) << "one per bridge";

        // The host's messages reach the current bridge's objects only.
        second.host->SendMessage("AdsVexmoraXiaoMiHandler", "OnRewardVideoWatched");
        second.bridge.hostMessages().DeliverPendingMessages();
        EXPECT_EQ(firstRewards, 0);
        EXPECT_TRUE(log.Contains("unknown object \"AdsVexmoraXiaoMiHandler\""));

        // One switch changes what the facades see: the hide-ads flag, the handlers and the host
        // behind them.
        bridge.MakeCurrent();
        EXPECT_FALSE(AdsManager::HideAds()) << "the switch is the second game's";
        AdsManager::HideBanner();
        EXPECT_EQ(host->CallLines(), std::vector<std::string>{"HideBanner()"});
        EXPECT_EQ(second.host->calls().size(), 1u);
        host->SendMessage("AdsVivoHandler", "OnInterstitialOpen");
        DeliverHostMessages();
        EXPECT_TRUE(mask.empty()) << "the first game has no vivo handler and no such hooks";
        second.bridge.MakeCurrent();
        second.host->SendMessage("AdsVivoHandler", "OnInterstitialOpen");
        second.bridge.hostMessages().DeliverPendingMessages();
        EXPECT_EQ(mask, std::vector<std::string>{"open"});
        // Made current before the scope ends, so the second bridge dies while it is not current
        // and must leave the current one untouched.
        bridge.MakeCurrent();
    }
    EXPECT_EQ(&PlatformBridge::Current(), &bridge) << "the first game is still current";
    EXPECT_EQ(PersistentObjectsNamed("VexmoraXiaoMiHandler"), 1);
    EXPECT_EQ(PersistentObjectsNamed("AdsVivoHandler"), 0) << "gone with its bridge";
    host->SendMessage("AdsVexmoraXiaoMiHandler", "OnRewardVideoWatched");
    DeliverHostMessages();
    EXPECT_EQ(firstRewards, 1) << "the first game plays on";
}

TEST_F(PlatformBridgeTest, DestroyingTheCurrentBridgeLeavesNoneAndAskingThenStopsWithWhatToDo) {
    {
        // Current from its construction, so Init puts the handler here. It is also destroyed while
        // current, and the fixture's bridge does not take over until MakeCurrent is called.
        PlatformBridge bridge2;
        AppManager::Init(ChannelHandlers::Pc());
        EXPECT_EQ(PersistentObjectsNamed("PCHandler"), 1);
    }
    EXPECT_EQ(PersistentObjectsNamed("PCHandler"), 0);
    EXPECT_EQ(PlatformBridge::CurrentOrNull(), nullptr);
    // This style runs the test program afresh for the death check instead of carrying on in a
    // plain fork, which matters if other threads exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(AdsManager::HideBanner(), "Make a decant::GameContext first");
    bridge.MakeCurrent();
    EXPECT_EQ(&PlatformBridge::Current(), &bridge);
}

TEST_F(PlatformBridgeTest, TheHostThreadPostsToTheCurrentBridgeAndNowhereOnceItIsGone) {
    int first = 0, second = 0;
    bridge.hostMessages().Register("Receiver", {{"On", [&](const std::string&) { ++first; }}});
    EXPECT_TRUE(decant::HostMessages::PostFromHostThread("Receiver", "On", ""));
    {
        PlatformBridge other;
        other.hostMessages().Register("Receiver", {{"On", [&](const std::string&) { ++second; }}});
        EXPECT_TRUE(decant::HostMessages::PostFromHostThread("Receiver", "On", ""));
        other.hostMessages().DeliverPendingMessages();
    }
    EXPECT_FALSE(decant::HostMessages::PostFromHostThread("Receiver", "On", ""))
        << "a message after its bridge went is dropped, not written into freed memory";
    // Delivers the message posted before the other bridge existed; it stayed in its own queue. A
    // count of 2 here would mean the refused message had landed in this queue after all.
    DeliverHostMessages();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    bridge.MakeCurrent();
    EXPECT_TRUE(decant::HostMessages::PostFromHostThread("Receiver", "On", ""));
    DeliverHostMessages();
    EXPECT_EQ(first, 2);
}

TEST_F(PlatformBridgeTest, AReceiversTokenNeverUnregistersOneOfAnotherBridge) {
    PlatformBridge other;
    // Both queues register the same name. If tokens were counted separately in each queue, the two
    // could be equal and the foreign token would remove the wrong receiver.
    auto ours = bridge.hostMessages().Register("GameController", {});
    other.hostMessages().Register("GameController", {});
    other.hostMessages().Unregister("GameController", ours);
    EXPECT_TRUE(other.hostMessages().IsRegistered("GameController"));
    bridge.hostMessages().Unregister("GameController", ours);
    EXPECT_FALSE(bridge.hostMessages().IsRegistered("GameController"));
}

}  // namespace
