// The platform facade, the two platform handlers, the configuration record and the channel sets.
#include <gtest/gtest.h>

#include <type_traits>

#include "engine/assets.h"
#include "engine/paths.h"
#include "engine/scene.h"
#include "platform/ads/ads_dummy_handler.h"
#include "platform/ads/ads_manager.h"
#include "platform/ads/ads_vexmora_xiaomi_handler.h"
#include "platform/ads/ads_vivo_handler.h"
#include "platform/analytics/analytics_dummy_handler.h"
#include "platform/analytics/analytics_manager.h"
#include "platform/analytics/analytics_vexmora_handler.h"
#include "platform/app_manager.h"
#include "platform/build_settings.h"
#include "platform/pc_handler.h"
#include "platform/player_data.h"
#include "platform/vexmora_xiaomi_handler.h"
#include "platform_fixture.h"

namespace {

using decant::AppManager;
using decant::ChannelHandlers;

// Runs each test on the shared platform fixture, with its bridge, recording host and captured log,
// and adds a count of objects that outlive a scene change.
class AppManagerTest : public platformtest::PlatformTest {
protected:
    // Looks only at direct children of the persistent root. Each name match adds 1, so a handler
    // created twice shows up as 2.
    int PersistentObjectsNamed(const std::string& name) {
        int count = 0;
        for (const auto& child : engine::Scene::Persistent().children())
            count += child->name() == name;
        return count;
    }
};

TEST_F(AppManagerTest, TwoStartsShareOneObjectPerHandlerAndRetakeTheHost) {
    AppManager::Init(ChannelHandlers::Xiaomi());
    // Installed between the two starts, so a handler still holding the handle from the first Init
    // would send its calls to host and fail the empty check below.
    auto secondHost = std::make_shared<decant::RecordingHostActivity>();
    bridge.hostActivity().Install(secondHost);
    engine::Scene::ResetSceneTrees();  // the game scene replaces the loading scene
    AppManager::Init(ChannelHandlers::Xiaomi());

    // A count of 1 rules out both failures: 0 would mean the scene reset took the object away, 2
    // that the second Init made another.
    for (const char* name :
         {"VexmoraXiaoMiHandler", "AdsVexmoraXiaoMiHandler", "AnalyticsVexmoraHandler"}) {
        EXPECT_EQ(PersistentObjectsNamed(name), 1) << name;
    }
    // Comparing addresses shows that the facade uses the very object Instance() returns, not just
    // one of the same class.
    EXPECT_EQ(AppManager::platformHandler(), &decant::VexmoraXiaoMiHandler::Instance());
    EXPECT_EQ(decant::AdsManager::adsHandler(), &decant::AdsVexmoraXiaoMiHandler::Instance());

    AppManager::ExitGame();
    decant::AdsManager::HideBanner();
    EXPECT_TRUE(host->calls().empty()) << "the second start must take a fresh handle";
    EXPECT_EQ(secondHost->CallLines(), (std::vector<std::string>{"ExitGame()", "HideBanner()"}));
}

TEST_F(AppManagerTest, EachChannelWiresItsHandlerSet) {
    struct Case {
        ChannelHandlers channel;
        std::string platform, ads, analytics;
    };
    // Xiaomi and Vivo share the platform and analytics handlers, so only the ads column can catch
    // a mix-up between those two sets.
    const Case cases[] = {
        {ChannelHandlers::Pc(), "PCHandler", "AdsDummyHandler", "AnalyticsDummyHandler"},
        {ChannelHandlers::Xiaomi(), "VexmoraXiaoMiHandler", "AdsVexmoraXiaoMiHandler",
         "AnalyticsVexmoraHandler"},
        {ChannelHandlers::Vivo(), "VexmoraXiaoMiHandler", "AdsVivoHandler",
         "AnalyticsVexmoraHandler"},
    };
    for (const auto& c : cases) {
        // Init runs again without a reset in between, so each channel has to replace all three
        // handlers left by the one before.
        AppManager::Init(c.channel);
        // The cast crosses from the handler interface to engine::Node to read the object's name,
        // so a handler class wired here must also be a node.
        EXPECT_EQ(dynamic_cast<engine::Node*>(AppManager::platformHandler())->name(), c.platform);
        EXPECT_EQ(dynamic_cast<engine::Node*>(decant::AdsManager::adsHandler())->name(), c.ads);
        EXPECT_EQ(dynamic_cast<engine::Node*>(decant::AnalyticsManager::analyticsHandler())->name(),
                  c.analytics);
    }
    // The build option picks the set.
    AppManager::Init();
#if defined(DECANT_CHANNEL_pc)
    EXPECT_NE(dynamic_cast<decant::PCHandler*>(AppManager::platformHandler()), nullptr);
    EXPECT_NE(dynamic_cast<decant::AdsDummyHandler*>(decant::AdsManager::adsHandler()), nullptr);
#else
    // This class serves both the Xiaomi and the Vivo set, so the check holds for either build
    // option. The ads handler differs between them and is not checked here.
    EXPECT_NE(dynamic_cast<decant::VexmoraXiaoMiHandler*>(AppManager::platformHandler()), nullptr);
#endif
}

TEST_F(AppManagerTest, AndroidHandlerAnswersWithTheChannelsFixedValues) {
    AppManager::Init(ChannelHandlers::Xiaomi());
    // Drops what Init logged, so the empty-log check below covers only the questions and page
    // calls made here.
    log.Clear();
    EXPECT_EQ(AppManager::GetChannelName(), "");
    // An empty, a plausible and an arbitrary key must give the same constants, which shows that
    // the handler does not look at the name.
    for (const char* name : {"", "ad_switch", "anything"}) {
        EXPECT_TRUE(AppManager::GetSwitchState(name)) << name;
        EXPECT_EQ(AppManager::GetString(name), std::nullopt) << name;
        EXPECT_EQ(AppManager::GetInt(name), 0) << name;
        EXPECT_EQ(AppManager::GetFloat(name), 0.0f) << name;
        EXPECT_TRUE(AppManager::GetBool(name)) << name;
    }
    EXPECT_EQ(AppManager::GetProductName(), decant::BuildSettings::ProductName());
    AppManager::GotoMarket();
    AppManager::LeisureGameSubject();
    AppManager::ShowUserCenter();
    // The three page calls must do nothing on this handler: they are neither passed to the host
    // nor logged.
    EXPECT_TRUE(host->calls().empty());
    EXPECT_TRUE(log.lines().empty());

    // Called on the handler itself, not through the facade. It also proves that the host is
    // connected and recording, so the empty call list above means something.
    decant::VexmoraXiaoMiHandler::Instance().HideLogo();
    EXPECT_EQ(host->CallLines(), std::vector<std::string>{"HideLogo()"});
}

TEST_F(AppManagerTest, PcHandlerAnswersAndLogsEveryQuestion) {
    AppManager::Init(ChannelHandlers::Pc());
    struct Case {
        std::string key;
        int expected;
    };
    // Keys match as a whole and by case: "end" gives 3, while "END" and the empty key fall through
    // to -1. A known key may still answer 0, so 0 does not mean unknown on this handler.
    const Case ints[] = {{"MuteMusic", 1}, {"end", 3}, {"show_ad_end", 0}, {"end_fre", 3},
                         {"other", -1},    {"", -1},   {"END", -1}};
    for (const auto& c : ints) {
        // Cleared for each key, so the comparison demands exactly one line per question, unknown
        // keys included.
        log.Clear();
        EXPECT_EQ(AppManager::GetInt(c.key), c.expected) << c.key;
        EXPECT_EQ(LogLines(), std::vector<std::string>{"PCHandler GetInt " + c.key});
    }
    // Only the full key has a value; its prefix "levelTest" yields nullopt, so there is no prefix
    // matching.
    EXPECT_EQ(AppManager::GetString("levelTest0811"), std::optional<std::string>("b"));
    EXPECT_EQ(AppManager::GetString("levelTest"), std::nullopt);
    EXPECT_EQ(AppManager::GetFloat("speed"), 0.0f);
    EXPECT_TRUE(AppManager::GetBool("flag"));

    log.Clear();
    EXPECT_EQ(AppManager::GetChannelName(), "oppo");
    AppManager::GotoMarket();
    AppManager::LeisureGameSubject();
    AppManager::ShowUserCenter();
    // Comparing the whole list fixes order and number as well as text, so a missing or repeated
    // line fails.
    EXPECT_EQ(LogLines(), (std::vector<std::string>{"GetChannelName oppo", "GotoMarket",
                                                    "LeisureGameSubject", "ShowUserCenter"}));
}

TEST_F(AppManagerTest, BothHandlersOpenTheAgreementPagesInTheBrowser) {
    for (auto channel : {ChannelHandlers::Pc(), ChannelHandlers::Xiaomi()}) {
        // Both records are emptied for each channel, so the second pass cannot succeed on pages
        // opened by the first. The check after the loop also relies on the log holding only the
        // last channel's lines.
        services->openedUrls.clear();
        log.Clear();
        AppManager::Init(channel);
        AppManager::ShowUserProtocolDetail();
        AppManager::ShowPrivacyPolicyDetail();
        EXPECT_EQ(services->openedUrls,
                  (std::vector<std::string>{decant::BuildSettings::UserAgreementUrl(),
                                            decant::BuildSettings::PrivacyPolicyUrl()}));
    }
    // The last channel was the Android one, which logs nothing of its own.
    EXPECT_FALSE(log.Contains("ShowUserProtocolDetail"));
    // Starts the Pc set again to show that these lines do appear there; without this, their
    // absence above would also hold if no handler ever wrote them.
    AppManager::Init(ChannelHandlers::Pc());
    AppManager::ShowUserProtocolDetail();
    AppManager::ShowPrivacyPolicyDetail();
    EXPECT_TRUE(log.Contains("PCHandler ShowUserProtocolDetail"));
    EXPECT_TRUE(log.Contains("PCHandler ShowPrivacyPolicyDetail"));
}

TEST_F(AppManagerTest, ExitLeavesThroughTheHostOrTheAppsQuitPath) {
    AppManager::Init(ChannelHandlers::Pc());
    AppManager::ExitGame();
    // The Pc handler quits through the engine's services and leaves the host alone.
    EXPECT_EQ(services->quitRequests, 1);
    EXPECT_TRUE(host->calls().empty());

    AppManager::Init(ChannelHandlers::Xiaomi());
    AppManager::ExitGame();
    // Still 1 from the first half, as the counter is not reset: the Android exit goes to the host
    // and adds no quit request.
    EXPECT_EQ(services->quitRequests, 1);
    EXPECT_EQ(host->CallLines(), std::vector<std::string>{"ExitGame()"});
}

// Answers IsAgreePolicy with false and counts the questions.
class PolicyHandler : public decant::PCHandler {
public:
    bool IsAgreePolicy() override {
        ++asked;
        return false;
    }
    int asked = 0;
};

TEST_F(AppManagerTest, IsAgreePolicyAsksTheHandlerAndYieldsNothing) {
    // Checked at compile time: the facade returns void, so the handler's false cannot reach the
    // caller and the counter is the only trace of the question.
    static_assert(std::is_void_v<decltype(AppManager::IsAgreePolicy())>);
    PolicyHandler handler;
    ChannelHandlers channel = ChannelHandlers::Pc();
    // Swaps only the platform factory of the Pc set; ads and analytics stay as they were. The
    // factory returns a reference to the local object, so the counter read below belongs to the
    // object that was asked.
    channel.platform = [&](decant::PlatformBridge&) -> decant::IPlatformHandler& {
        return handler;
    };
    AppManager::Init(channel);
    AppManager::IsAgreePolicy();
    EXPECT_EQ(handler.asked, 1);
}

TEST_F(AppManagerTest, CallsBeforeInitWarnAndAnswerNeutrally) {
    EXPECT_EQ(AppManager::GetChannelName(), "");
    EXPECT_FALSE(AppManager::GetSwitchState("x"));
    // Both this key and "end" have real answers on the Pc handler ("b" and 3), so nullopt and 0
    // show that no handler was consulted.
    EXPECT_EQ(AppManager::GetString("levelTest0811"), std::nullopt);
    EXPECT_EQ(AppManager::GetInt("end"), 0);
    AppManager::ExitGame();
    EXPECT_EQ(services->quitRequests, 0);
    EXPECT_TRUE(log.Contains("AppManager GetChannelName before Init"));
    // Five facade calls were made above, ExitGame among them, and each must warn once.
    EXPECT_EQ(log.Count(engine::LogType::Warning), 5);
}

TEST_F(AppManagerTest, HandlersDestroyedByAResetAreNotUsed) {
    AppManager::Init(ChannelHandlers::Xiaomi());
    // Destroys the handler objects behind the facades' backs. The getters must then report null
    // instead of handing out pointers to dead objects, and ExitGame must find nobody to ask.
    engine::Scene::ResetAll();
    EXPECT_EQ(AppManager::platformHandler(), nullptr);
    EXPECT_EQ(decant::AdsManager::adsHandler(), nullptr);
    EXPECT_EQ(decant::AnalyticsManager::analyticsHandler(), nullptr);
    AppManager::ExitGame();
    EXPECT_TRUE(host->calls().empty());
}

// ----- the configuration record -----

TEST_F(AppManagerTest, ConfigurationRecordReadsTheAssetAndKeepsDefaultsForMissingMembers) {
    // UMengChannelId and the Oppo section are absent and one key is unknown, so the load must keep
    // defaults and ignore extras. The version code 9000000000 is beyond the 2147483647 of a 32-bit
    // int and so needs a wider field.
    WriteAppConfigs(R"({
        "Debug": true,
        "UMengAppKey": "k",
        "VexmoraVivoConfig": {"umengKey": "vivo-key", "channelName": "vivo", "BundleVersionCode": 9000000000,
                              "splashTitle": "T"},
        "VexmoraXiaoMiConfig": {"appId": "2882", "serverURL": "https://s.example"},
        "Unknown": 1
    })");
    AppManager::Init(ChannelHandlers::Xiaomi());
    // An ASSERT, because the next line dereferences the record.
    ASSERT_TRUE(AppManager::appConfigs());
    const auto& configs = *AppManager::appConfigs();
    EXPECT_TRUE(configs.Debug);
    EXPECT_EQ(configs.UMengAppKey, "k");
    EXPECT_EQ(configs.UMengChannelId, "");
    EXPECT_EQ(configs.VexmoraVivoConfig.umengKey, "vivo-key");
    EXPECT_EQ(configs.VexmoraVivoConfig.BundleVersionCode, 9000000000);
    // A section that is present but incomplete keeps its own defaults for the members it lacks;
    // each section has a different ScriptSymbol.
    EXPECT_EQ(configs.VexmoraVivoConfig.ScriptSymbol, "VEXMORA_VIVO");
    EXPECT_EQ(configs.VexmoraVivoConfig.Version, "1.0.0");
    EXPECT_EQ(configs.VexmoraXiaoMiConfig.appId, "2882");
    EXPECT_EQ(configs.VexmoraXiaoMiConfig.ScriptSymbol, "VEXMORA_XIAOMI");
    EXPECT_EQ(configs.VexmoraOppoConfig.ScriptSymbol, "VEXMORA_OPPO");
    EXPECT_EQ(configs.VexmoraOppoConfig.BundleVersionCode, 1);
    // Init also hands the record on to the analytics handler, which reads it through its own
    // appConfigs member.
    EXPECT_EQ(decant::AnalyticsVexmoraHandler::Instance().appConfigs.VexmoraVivoConfig.channelName,
              "vivo");
}

TEST_F(AppManagerTest, MalformedConfigurationNamesFileAndPath) {
    struct Case {
        std::string json, path;
    };
    // Each text has one value of the wrong type: a string for a number, an array for a section, a
    // number for a bool, an array for the root. The path leads from the root to that value, and
    // the root itself is "/".
    const Case cases[] = {
        {R"({"VexmoraVivoConfig": {"BundleVersionCode": "one"}})",
         "/VexmoraVivoConfig/BundleVersionCode"},
        {R"({"VexmoraXiaoMiConfig": []})", "/VexmoraXiaoMiConfig"},
        {R"({"Debug": 1})", "/Debug"},
        {R"([])", "/"},
    };
    for (const auto& c : cases) {
        WriteAppConfigs(c.json);
        try {
            AppManager::Init(ChannelHandlers::Pc());
            // Reached only if Init did not throw. It records the failure and lets the remaining
            // cases run.
            ADD_FAILURE() << "accepted " << c.json;
        } catch (const engine::AssetError& e) {
            EXPECT_EQ(e.file(), "data/AppConfigs.json");
            EXPECT_EQ(e.jsonPath(), c.path) << e.what();
        }
    }
    // Text that does not parse has no member to point at, so only the exception type is checked.
    WriteAppConfigs("{ not json");
    EXPECT_THROW(AppManager::Init(ChannelHandlers::Pc()), engine::AssetError);
}

TEST_F(AppManagerTest, MissingConfigurationLeavesTheRecordEmptyAndStillStartsEveryHandler) {
    // No configuration was written in this test. A missing file is tolerated, whereas a malformed
    // one makes Init throw.
    AppManager::Init(ChannelHandlers::Xiaomi());
    EXPECT_FALSE(AppManager::appConfigs());
    EXPECT_TRUE(log.Contains("AdsVexmoraXiaoMiHandler Init"));
    AppManager::ExitGame();
    EXPECT_EQ(host->CallLines(), std::vector<std::string>{"ExitGame()"});
}

TEST_F(AppManagerTest, ShippedConfigurationLoadsAndCarriesNoCredentials) {
    auto shipped = std::filesystem::path(DECANT_PROJECT_DIR) / "assets";
    // Points loading at the project's real assets instead of the test's folder; the fixture's
    // TearDown puts the earlier folder back.
    engine::Paths::SetAssetFolder(shipped);
    auto configs = engine::Resources::Load<decant::AppConfigs>("AppConfigs");
    ASSERT_TRUE(configs) << shipped;
    EXPECT_EQ(configs->VexmoraVivoConfig.ScriptSymbol, "VEXMORA_VIVO");
    EXPECT_EQ(configs->VexmoraXiaoMiConfig.ScriptSymbol, "VEXMORA_XIAOMI");
    EXPECT_EQ(configs->VexmoraOppoConfig.ScriptSymbol, "VEXMORA_OPPO");
    // Keys and secrets are supplied to the channel build, never committed.
    for (const std::string* secret :
         {&configs->VexmoraVivoConfig.appKeyPay, &configs->VexmoraVivoConfig.appKeyAccount,
          &configs->VexmoraXiaoMiConfig.appKey, &configs->VexmoraXiaoMiConfig.appSecret,
          &configs->VexmoraOppoConfig.appKey, &configs->VexmoraOppoConfig.appSecret}) {
        EXPECT_EQ(*secret, "");
    }
}

TEST_F(AppManagerTest, PlayerDataReplyReadsTheServersKeys) {
    auto reply = nlohmann::json::parse(
                     R"({"ec": 0, "data": {"videonum": 7, "totalcash": 1.5, "maxlevel": 42}})")
                     .get<decant::PlayerData>();
    EXPECT_EQ(reply.ec, 0);
    EXPECT_EQ(reply.data.videonum, 7);
    EXPECT_FLOAT_EQ(reply.data.totalcash, 1.5f);
    EXPECT_EQ(reply.data.maxlevel, 42);
    // With ec absent its default must differ from 0, the code for success.
    EXPECT_NE(nlohmann::json::parse(R"({"data": {}})").get<decant::PlayerData>().ec, 0)
        << "a reply without a result code is no success";
    // A wrong type inside data throws, whereas an unreadable ec falls back to -1, as the next test
    // shows.
    EXPECT_THROW(
        nlohmann::json::parse(R"({"ec": 0, "data": {"maxlevel": "x"}})").get<decant::PlayerData>(),
        nlohmann::json::exception);
}

TEST_F(AppManagerTest, PlayerDataReplyWithAnUnreadableCodeIsNoSuccessAndSaysSo) {
    // Numbers an int cannot hold, fractions and other types: none may pass for success (0).
    for (const char* code :
         {"9e95", "-3e10", "2147483648", "2.5", "\"0\"", "true", "null", "[0]"}) {
        log.Clear();
        // The code is spliced in as raw JSON, so each value reaches the parser with its own type:
        // 2147483648 is one past the largest 32-bit int, and "\"0\"" is a string that must not be
        // read as 0.
        auto reply = nlohmann::json::parse(std::string(R"({"ec": )") + code +
                                           R"(, "data": {"maxlevel": 3}})")
                         .get<decant::PlayerData>();
        EXPECT_EQ(reply.ec, -1) << code;
        EXPECT_EQ(reply.data.maxlevel, 3) << code << ": the rest of the reply is still read";
        EXPECT_EQ(log.Count(engine::LogType::Warning), 1) << code;
        EXPECT_TRUE(log.Contains("\"ec\"")) << code << ": the warning names the member";
    }
    log.Clear();
    // 3.0 is parsed as a float but has no fraction and fits an int, so it is taken as 3 without a
    // warning.
    EXPECT_EQ(nlohmann::json::parse(R"({"ec": 3.0})").get<decant::PlayerData>().ec, 3)
        << "a whole float is a code";
    EXPECT_EQ(log.Count(engine::LogType::Warning), 0);
}

}  // namespace
