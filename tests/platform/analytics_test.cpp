// The analytics facade and its handlers: the level events and the sending rules.
#include <gtest/gtest.h>

#include "platform/analytics/analytics_define.h"
#include "platform/analytics/analytics_dummy_handler.h"
#include "platform/analytics/analytics_manager.h"
#include "platform/analytics/analytics_vexmora_handler.h"
#include "platform/app_configs.h"
#include "platform_fixture.h"

namespace {

using decant::AnalyticsManager;
using decant::AnalyticsVexmoraHandler;

// Checks what the analytics facade and its handlers send to the host and what they write to the
// log. A report goes from AnalyticsManager to the handler given to Init, which logs it and passes
// the event on to the host as a TASDK call. Some tests call the handler directly to reach its
// sending rules, and one adds a fake outside client that Login starts. SetUp clears the log after
// Init, so the whole-list comparisons see only the lines of the test itself.
class AnalyticsTest : public platformtest::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        AnalyticsManager::Init(AnalyticsVexmoraHandler::Instance(), decant::AppConfigs{});
        log.Clear();
    }
};

// One finish makes two host calls in a fixed order. The event carries the level as text, "12",
// while the user property carries it as a number, 12.0f.
TEST_F(AnalyticsTest, FinishingALevelSendsTheResultAndTheHighestLevel) {
    AnalyticsManager::OnLevelFinish("12", "", 3);
    ASSERT_EQ(host->calls().size(), 2u);
    EXPECT_EQ(host->calls()[0].method, "TASDKTrack");
    EXPECT_EQ(host->calls()[0].args,
              (decant::HostArgs{std::string("level_result"), decant::HostMap{{"level_id", "12"}}}));
    EXPECT_EQ(host->calls()[1].method, "TASDKUserSetValue");
    EXPECT_EQ(host->calls()[1].args, (decant::HostArgs{std::string("max_level"), 12.0f}));
    EXPECT_EQ(LogLines(), std::vector<std::string>{"OnLevelFinish levelIndex:12levelUseTime:3"});

    log.Clear();
    AnalyticsManager::OnLevelFinish("3", "", 2.5f);
    EXPECT_EQ(LogLines(), std::vector<std::string>{"OnLevelFinish levelIndex:3levelUseTime:2.5"});
    // The property follows the last finish and not the highest: after 12, finishing level 3 sends
    // 3.
    EXPECT_EQ(host->CallLines().back(), "TASDKUserSetValue(max_level, 3)")
        << "a lower level overwrites the property";
}

// The finish comes first so that leftovers would show. The start event and the cached properties
// must hold level 13 alone, with nothing carried over from level 12.
TEST_F(AnalyticsTest, AStartAfterAFinishSendsOnlyTheLevel) {
    AnalyticsManager::OnLevelFinish("12", "", 0);
    host->Clear();
    log.Clear();
    AnalyticsManager::OnLevelStart("13");
    EXPECT_EQ(host->CallLines(),
              std::vector<std::string>{"TASDKTrack(level_start, {level_id: 13})"});
    EXPECT_EQ(AnalyticsVexmoraHandler::Instance().propertiesCache(),
              (decant::AnalyticsParams{{"level_id", "13"}}));
    EXPECT_EQ(LogLines(), std::vector<std::string>{"OnLevelStart levelId:13"});
}

// The event goes out with the text as given, but the user property is left out because there is no
// number to send. "12a" counts as no number too, so a leading 12 is not enough.
TEST_F(AnalyticsTest, ALevelTextThatIsNoNumberStillSendsTheEvent) {
    for (const char* text : {"", "12a", "level"}) {
        host->Clear();
        AnalyticsManager::OnLevelFinish(text, "", 0);
        EXPECT_EQ(host->CallLines(),
                  std::vector<std::string>{
                      "TASDKTrack(level_result, {level_id: " + std::string(text) + "})"})
            << text;
    }
    // One warning for each of the three texts.
    EXPECT_EQ(log.Count(engine::LogType::Warning), 3);
}

// The first half sends calls with an empty key or an empty map, and these leave neither a host
// call nor a log line. The second half repeats the operations with usable values, which proves
// that the silence came from the empty arguments. It also shows that the single-value and map
// forms use different host methods.
TEST_F(AnalyticsTest, SendingOperationsDropEmptyKeysAndEmptyMaps) {
    const decant::AnalyticsParams none, one{{"k", "v"}};
    AnalyticsVexmoraHandler& h = AnalyticsVexmoraHandler::Instance();
    h.TASDKTrack("", one);
    h.TASDKTrack("event", none);
    h.TASDKUserSet("", 1.0f);
    h.TASDKUserSet(none);
    h.TASDKUserSetOnce(none);
    h.TASDKUserAdd("", 1.0f);
    h.TASDKUserAdd(none);
    EXPECT_TRUE(host->calls().empty());
    EXPECT_TRUE(log.lines().empty()) << "dropped without a word";

    h.TASDKTrack("event", one);
    h.TASDKUserSet("coins", 5.0f);
    h.TASDKUserSet(one);
    h.TASDKUserSetOnce(one);
    h.TASDKUserAdd("coins", 1.5f);
    h.TASDKUserAdd(one);
    EXPECT_EQ(host->CallLines(),
              (std::vector<std::string>{"TASDKTrack(event, {k: v})", "TASDKUserSetValue(coins, 5)",
                                        "TASDKUserSetProperties({k: v})",
                                        "TASDKUserSetOnce({k: v})", "TASDKUserAddValue(coins, 1.5)",
                                        "TASDKUserAddProperties({k: v})"}));
}

TEST_F(AnalyticsTest, ReportsBeforeInitOnlyLog) {
    // This bridge has had no Init, so the facade has no handler to pass reports to. It shares the
    // fake host, which would record a call if one were made, and the log lines still appear.
    decant::PlatformBridge fresh;
    fresh.hostActivity().Install(host);
    AnalyticsManager::OnLevelStart("1");
    AnalyticsManager::OnLevelFinish("1", "", 0);
    EXPECT_TRUE(host->calls().empty());
    EXPECT_EQ(LogLines(), (std::vector<std::string>{"OnLevelStart levelId:1",
                                                    "OnLevelFinish levelIndex:1levelUseTime:0"}));
}

// Five calls give four lines: OnAdShow writes nothing. None of the five reaches the host.
TEST_F(AnalyticsTest, HandlerLogLinesKeepTheirForms) {
    auto& h = AnalyticsVexmoraHandler::Instance();
    h.Register("u1");
    h.OnUserLv(7);
    h.CustomEvent("Lottery");
    h.UMengSetEvent("e", "k", "v");
    h.OnAdShow("p", "a", true);
    EXPECT_EQ(LogLines(),
              (std::vector<std::string>{"Register u1", "OnUserLv 7", "CustomEvent Lottery",
                                        "UMengSetEvent eventId: e    Key: k    Value: v"}));
    EXPECT_TRUE(host->calls().empty());
}

// Records what the outside client was asked.
class FakeUmeng : public decant::IUmengClient {
public:
    void SetLogEnabled(bool enabled) override { calls.push_back(enabled ? "log on" : "log off"); }
    // Joins the two arguments with a slash, so one text comparison checks both values and their
    // order.
    void Init(const std::string& key, const std::string& channel) override {
        calls.push_back(key + "/" + channel);
    }
    // Holds the calls in the order they came, so a test can check that logging is switched off
    // before the client starts.
    std::vector<std::string> calls;
};

// Init supplies the configuration, SetUmengClient the client, and Login then uses both, so Login
// comes last. The log is compared as a whole list: its single line is the login, which rules out
// the key appearing anywhere in it.
TEST_F(AnalyticsTest, LoginStartsTheOutsideClientWithTheVivoRecordAndKeepsTheKeyOutOfTheLog) {
    decant::AppConfigs configs;
    configs.VexmoraVivoConfig.umengKey = "5f0c-secret-key";
    configs.VexmoraVivoConfig.channelName = "vivo";
    AnalyticsManager::Init(AnalyticsVexmoraHandler::Instance(), configs);
    auto umeng = std::make_shared<FakeUmeng>();
    AnalyticsVexmoraHandler::Instance().SetUmengClient(umeng);
    AnalyticsVexmoraHandler::Instance().Login("player");
    EXPECT_EQ(umeng->calls, (std::vector<std::string>{"log off", "5f0c-secret-key/vivo"}));
    EXPECT_EQ(LogLines(), std::vector<std::string>{"Login player"});
}

// The log is not cleared after this Init, so the handler's own "Init" line comes first. The two
// lines after it have the same form as with the other handler.
TEST_F(AnalyticsTest, DummyHandlerLogsItsStartAndSendsNothing) {
    AnalyticsManager::Init(decant::AnalyticsDummyHandler::Instance(), decant::AppConfigs{});
    AnalyticsManager::OnLevelStart("1");
    AnalyticsManager::OnLevelFinish("1", "", 1);
    EXPECT_EQ(LogLines(), (std::vector<std::string>{"Init", "OnLevelStart levelId:1",
                                                    "OnLevelFinish levelIndex:1levelUseTime:1"}));
    EXPECT_TRUE(host->calls().empty());
}

// Numbers become plain decimal text in the ids and maps. A negative index is written as it is, so
// -1 gives "-1".
TEST_F(AnalyticsTest, DefineTableBuildsItsEventIdsAndMaps) {
    using D = decant::AnalyticsDefine;
    EXPECT_EQ(D::GetLevelEventId(12), "Level_12");
    EXPECT_EQ(D::GetUnlockCarEventParams(2, 30),
              (decant::AnalyticsParams{{"CarIndex", "2"}, {"LevelCount", "30"}}));
    EXPECT_EQ(D::GetFinishLevelEventParams(-1, 3),
              (decant::AnalyticsParams{{"LevelIndex", "-1"}, {"StarCount", "3"}}));
    EXPECT_EQ(D::AdAction(), (decant::AnalyticsParams{{"Action2", "Ad"}}));
}

}  // namespace
