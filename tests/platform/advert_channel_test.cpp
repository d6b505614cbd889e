// Which adverts a copy of the game shows: the desktop test panels in a development build or when
// --ads asks, none in a player's copy (data/Distribution.json), and the facade's HasAdverts that
// every advert-paid control asks.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "engine/assets.h"
#include "platform/ads/ads_dummy_handler.h"
#include "platform/ads/ads_manager.h"
#include "platform/ads/ads_none_handler.h"
#include "platform/app_manager.h"
#include "platform/distribution.h"
#include "platform_fixture.h"

namespace {

using decant::AdsManager;
using decant::AppManager;
using decant::ChannelHandlers;

// Checks how a copy of the game decides whether it shows adverts, in two halves. The first sets
// the bridge's flag, runs AppManager::Init with the desktop set and looks at which handler the
// facade then holds. The second writes the distribution file, or leaves it out, and asks
// ShowsTestAdverts directly.
class AdvertChannelTest : public platformtest::PlatformTest {};

TEST_F(AdvertChannelTest, TheDesktopSetShowsTestAdvertsOnlyWhenTheBridgeSaysSo) {
    EXPECT_FALSE(AdsManager::HasAdverts()) << "before Init nothing is shown";
    // The flag has to be set before Init, which picks the handler. Changing it later in the test
    // is therefore followed by a second Init, which replaces the first handler.
    bridge.SetTestAdverts(false);
    AppManager::Init(ChannelHandlers::Pc());
    EXPECT_NE(dynamic_cast<decant::AdsNoneHandler*>(AdsManager::adsHandler()), nullptr);
    EXPECT_FALSE(AdsManager::HasAdverts());
    EXPECT_FALSE(AdsManager::IsRewardVideoReady());
    EXPECT_FALSE(AdsManager::IsInterstitialReady());
    bool paid = false;
    AdsManager::ShowRewardVideo("skipLevel", [&] { paid = true; });
    // The request is accepted, but its callback is not run, so a copy without adverts gives
    // nothing away for free.
    EXPECT_FALSE(paid) << "no advert pays a reward";

    bridge.SetTestAdverts(true);
    AppManager::Init(ChannelHandlers::Pc());
    EXPECT_NE(dynamic_cast<decant::AdsDummyHandler*>(AdsManager::adsHandler()), nullptr);
    EXPECT_TRUE(AdsManager::HasAdverts());
}

struct DistributionCase {
    const char* name;
    std::optional<std::string> file;  // data/Distribution.json; none: no such file
    bool testAdverts;
    const char* error = nullptr;  // a fragment of the AssetError, when one is expected
};

// GoogleTest finds this overload by argument type and prints the case name in failure messages in
// place of a dump of the bytes.
void PrintTo(const DistributionCase& c, std::ostream* out) {
    *out << c.name;
}

class DistributionTest : public platformtest::PlatformTest,
                         public testing::WithParamInterface<DistributionCase> {};

// A row without a file leaves the data folder as the fixture made it, and the answer is then true.
// Rows with an error must also have a file, since the failure message reads its text.
TEST_P(DistributionTest, TheFileDecidesAndAMalformedOneIsNamed) {
    const DistributionCase& c = GetParam();
    if (c.file)
        WriteAsset("data/Distribution.json", *c.file);
    if (c.error) {
        try {
            decant::ShowsTestAdverts();
            ADD_FAILURE() << "no error for " << *c.file;
        } catch (const engine::AssetError& e) {
            EXPECT_NE(std::string(e.what()).find("data/Distribution.json"), std::string::npos);
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
        }
    } else {
        EXPECT_EQ(decant::ShowsTestAdverts(), c.testAdverts);
    }
}

// For rows with an error, the false is just a filler and is not compared. The empty fragment in
// the last row matches any message, so that row checks the error type and the file name alone.
const DistributionCase kDistributionCases[] = {
    {"DevelopmentBuild", std::nullopt, true},
    {"PlayersCopy", R"({"Adverts": "none"})", false},
    {"TestPanelsAskedFor", R"({"Adverts": "test"})", true},
    {"NoAdvertsMember", R"({})", true},
    {"UnknownValue", R"({"Adverts": "real"})", false, "/Adverts"},
    {"NotAnObject", R"(["none"])", false, "expected an object"},
    {"NotJson", R"({"Adverts": )", false, ""},
};

// The names become part of the test names, so they must be unique and contain only letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Files, DistributionTest, testing::ValuesIn(kDistributionCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
