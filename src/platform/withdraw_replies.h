#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace decant {

// Reply records of the withdrawal service, members named as the server's keys; `ec` is the
// result code, 0 for success. The game sends no request yet: these fix the shape of an answer
// and how one is read.

// One withdrawal tier, the same five members as the content database's cash tier.
struct WithdrawConfigItem {
    int degree = 0;
    int cash = 0;  // hundredths of the currency unit
    int logindaylimit = 0;
    int videonumlimiit = 0;  // rewarded adverts required
    int levellimit = 0;
};

struct WithdrawConfig {
    int ec = 0;
    std::vector<WithdrawConfigItem> withdrawConfig;
};

// One past withdrawal of the player.
struct WithdrawRecordDItem {
    std::string insertTime;  // "YYYY-MM-DD hh:mm:ss", shown in the language's date form
    double cash = 0;         // currency units
    int status = 0;          // 0 to 6, see the record row's status terms
    std::string type;
};

struct WithdrawRecord {
    int ec = 0;
    std::vector<WithdrawRecordDItem> data;
};

// The answer to a withdrawal request.
struct WithdrawStatus {
    int ec = 0;
    int status = 0;
    double totalcash = 0;  // cash total after the request
    int orderid = 0;
};

// "degree: 1  cash:  30   logindaylimit: 0  videonumlimit: 5    levellimit: 0"
std::string ToString(const WithdrawConfigItem& item);
// "2024-05-01 12:00  0.3 2 alipay"
std::string ToString(const WithdrawRecordDItem& item);

using GetWithdrawConfigCallback = std::function<void(bool success, const WithdrawConfig& config)>;
using GetWithdrawRecordCallback = std::function<void(bool success, const WithdrawRecord& record)>;
using WithdrawCallback = std::function<void(bool success, const WithdrawStatus& status)>;

// Read a reply body as the server sends it and hand the record to the callback. Success means a
// well-formed record whose `ec` is 0. A well-formed reply with another code arrives with success
// false and the record as read, so the caller can pick the term of its code; a reply without a
// code reads as ec -1. A malformed body (not JSON, not an object, a member of the wrong type or
// out of range) arrives with success false and an empty record, and a warning names the reply,
// the JSON path and what is wrong. Nothing here throws.
void ReadWithdrawConfigReply(std::string_view body, const GetWithdrawConfigCallback& callback);
void ReadWithdrawRecordReply(std::string_view body, const GetWithdrawRecordCallback& callback);
void ReadWithdrawReply(std::string_view body, const WithdrawCallback& callback);

}  // namespace decant
