// The withdrawal service's replies: read as a server sends them, with their text forms; a reply
// that is not a well-formed record reaches the callback as a failure and a log line.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/withdraw_replies.h"
#include "support/log_capture.h"

namespace decant {
namespace {

// Pairs the two arguments of a reply callback, so a test can look at them after the reader has
// returned. The reply is held by value, because the callback only lends a reference.
template <class Reply>
struct Answer {
    bool success = false;
    Reply reply;
};

// Runs one reader on a body and hands back what its callback was given. The lambda writes to a
// local through a reference, so this works only for readers that call back before they return. A
// reader that never calls back leaves the optional empty, which is why the tests assert on the
// answer before they look inside it.
template <class Reply, class ReadFn>
std::optional<Answer<Reply>> Read(ReadFn read, const std::string& body) {
    std::optional<Answer<Reply>> answer;
    read(body, [&answer](bool success, const Reply& reply) {
        // The optional is still empty on the first call. A second call would find it filled and
        // fail here, then overwrite the first answer.
        EXPECT_FALSE(answer) << "called once";
        answer = Answer<Reply>{success, reply};
    });
    return answer;
}

TEST(WithdrawRepliesTest, ATierListReadsTheServersKeys) {
    // The reply type has to be spelled out at each call, since it appears only inside the result
    // and the lambda. The reader's type is deduced from the argument.
    auto answer = Read<WithdrawConfig>(ReadWithdrawConfigReply, R"({"ec": 0, "withdrawConfig": [
        {"degree": 1, "cash": 30, "logindaylimit": 0, "videonumlimiit": 5, "levellimit": 0},
        {"degree": 2, "cash": 150, "logindaylimit": 1, "videonumlimiit": 15, "levellimit": 5}]})");
    ASSERT_TRUE(answer);
    EXPECT_TRUE(answer->success);
    ASSERT_EQ(answer->reply.withdrawConfig.size(), 2u);
    const WithdrawConfigItem& item = answer->reply.withdrawConfig[1];
    EXPECT_EQ(item.degree, 2);
    EXPECT_EQ(item.cash, 150);
    EXPECT_EQ(item.logindaylimit, 1);
    EXPECT_EQ(item.videonumlimiit, 15);
    EXPECT_EQ(item.levellimit, 5);
    // The comparison is exact, so it pins the uneven runs of spaces too. The label in the text has
    // one i fewer than the key and the field it prints.
    EXPECT_EQ(ToString(item),
              "degree: 2  cash:  150   logindaylimit: 1  videonumlimit: 15    levellimit: 5");
}

TEST(WithdrawRepliesTest, ARecordListAndAWithdrawalReadTheServersKeys) {
    // The first amount is a fraction and the second a JSON integer. Both must land in the same
    // field, and the text forms below show that neither gains trailing zeros: 0.3 stays 0.3 and 1
    // stays 1.
    auto record = Read<WithdrawRecord>(ReadWithdrawRecordReply, R"({"ec": 0, "data": [
        {"insertTime": "2026-12-24 18:30", "cash": 0.3, "status": 2, "type": "wechat"},
        {"insertTime": "2026-12-25 08:00", "cash": 1, "status": 0, "type": "alipay"}]})");
    ASSERT_TRUE(record);
    EXPECT_TRUE(record->success);
    ASSERT_EQ(record->reply.data.size(), 2u);
    EXPECT_EQ(ToString(record->reply.data[0]), "2026-12-24 18:30  0.3 2 wechat");
    EXPECT_EQ(ToString(record->reply.data[1]), "2026-12-25 08:00  1 0 alipay")
        << "a whole amount read from an integer";

    auto status = Read<WithdrawStatus>(
        ReadWithdrawReply, R"({"ec": 0, "status": 1, "totalcash": 12.5, "orderid": 4711})");
    ASSERT_TRUE(status);
    EXPECT_TRUE(status->success);
    EXPECT_EQ(status->reply.status, 1);
    EXPECT_DOUBLE_EQ(status->reply.totalcash, 12.5);
    EXPECT_EQ(status->reply.orderid, 4711);
}

TEST(WithdrawRepliesTest, AnotherCodeIsAFailureThatKeepsTheReply) {
    testsupport::LogCapture log;
    // The body leaves out the status and the order id as well. Missing fields do not make a reply
    // malformed: the callback still gets the code and the amount that were sent.
    auto status = Read<WithdrawStatus>(ReadWithdrawReply, R"({"ec": -3, "totalcash": 2})");
    ASSERT_TRUE(status);
    EXPECT_FALSE(status->success);
    EXPECT_EQ(status->reply.ec, -3) << "so the caller can show idt_Withdrawec_3";
    EXPECT_DOUBLE_EQ(status->reply.totalcash, 2);

    // With no code in the body the field is expected to read -1 rather than 0. A default of 0
    // would turn a reply without a result into a success.
    auto record = Read<WithdrawRecord>(ReadWithdrawRecordReply, R"({"data": []})");
    ASSERT_TRUE(record);
    EXPECT_FALSE(record->success) << "no result code is no success";
    EXPECT_EQ(record->reply.ec, -1);
    EXPECT_EQ(log.Count(engine::LogType::Warning), 0) << "well-formed replies are not reported";
}

TEST(WithdrawRepliesTest, AMalformedReplyFailsWithALogLineNamingThePlace) {
    struct Case {
        const char* name;
        const char* body;
        const char* expected;  // in the log line
    };
    // Each expected text is a path to the offending value followed by what was wrong with it. List
    // positions count from zero, so in [{}, 3] the bad entry is /data/1. The value 9999999999 is a
    // whole number but lies above 2147483647, the largest 32-bit int, so it is reported as a range
    // error and not as a wrong type.
    const Case cases[] = {
        {"not JSON", R"({"ec": 0, "data": [)", "not JSON"},
        {"empty body", "", "not JSON"},
        {"not an object", R"([1, 2])", "/: expected an object"},
        {"code of the wrong type", R"({"ec": "0"})", "/ec: expected a whole number"},
        {"fractional code", R"({"ec": 0.5})", "/ec: expected a whole number"},
        {"code out of range", R"({"ec": 9999999999})", "/ec: 9999999999 is out of range"},
        {"list of the wrong type", R"({"ec": 0, "data": {}})", "/data: expected a list"},
        {"entry not an object", R"({"ec": 0, "data": [{}, 3]})", "/data/1: expected an object"},
        {"amount of the wrong type", R"({"ec": 0, "data": [{"cash": "1.5"}]})",
         "/data/0/cash: expected a number"},
        {"time of the wrong type", R"({"ec": 0, "data": [{"insertTime": 20261224}]})",
         "/data/0/insertTime: expected a text"},
        {"status out of range", R"({"ec": 0, "data": [{"status": -9999999999}]})",
         "/data/0/status: -9999999999 is out of range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case keeps the count of exactly one warning from including the
        // lines of earlier cases.
        testsupport::LogCapture log;
        auto answer = Read<WithdrawRecord>(ReadWithdrawRecordReply, c.body);
        ASSERT_TRUE(answer) << "the callback hears of it";
        EXPECT_FALSE(answer->success);
        // In the case [{}, 3] the first entry is acceptable and only the second fails, so a reader
        // that filled the caller's list as it went would leave one entry here.
        EXPECT_TRUE(answer->reply.data.empty()) << "nothing half-read";
        ASSERT_EQ(log.Count(engine::LogType::Warning), 1);
        EXPECT_NE(log.lines().back().message.find("WithdrawRecord reply"), std::string::npos);
        EXPECT_NE(log.lines().back().message.find(c.expected), std::string::npos)
            << log.lines().back().message;
    }

    testsupport::LogCapture log;
    // The same key follows a different rule here: a tier's cash must be whole, so 1.5 is refused,
    // while a record's cash of 0.3 is accepted above.
    auto config = Read<WithdrawConfig>(ReadWithdrawConfigReply,
                                       R"({"ec": 0, "withdrawConfig": [{"cash": 1.5}]})");
    ASSERT_TRUE(config);
    EXPECT_FALSE(config->success);
    EXPECT_TRUE(log.Contains("/withdrawConfig/0/cash: expected a whole number"));
}

TEST(WithdrawRepliesTest, ADeeplyNestedReplyIsRefusedWithoutACrash) {
    testsupport::LogCapture log;
    // The brackets balance, so the text is valid JSON and the failure has to come from its shape.
    // The outermost bracket is the data list itself, which makes its first entry a list where an
    // object belongs, hence /data/0. Code that recursed once per bracket would need 100000 stack
    // frames.
    const std::string body =
        R"({"ec": 0, "data": )" + std::string(100000, '[') + std::string(100000, ']') + "}";
    auto answer = Read<WithdrawRecord>(ReadWithdrawRecordReply, body);
    ASSERT_TRUE(answer);
    EXPECT_FALSE(answer->success);
    EXPECT_TRUE(log.Contains("/data/0: expected an object"));
}

TEST(WithdrawRepliesTest, NoCallbackIsNoCrash) {
    // One call takes the path of a good reply and the other that of unreadable text, since each
    // path has its own need to report to the callback. There is nothing to assert: returning at
    // all is the pass.
    ReadWithdrawReply(R"({"ec": 0})", nullptr);
    ReadWithdrawConfigReply("nonsense", nullptr);
}

}  // namespace
}  // namespace decant
