/*
 * Turns the JSON text of three kinds of reply into records and passes each to a callback. Deliver
 * parses the text, the ReadReply overload for the record type fills it through the Read helpers,
 * and any error is thrown up to Deliver, which logs it. Absent keys keep their defaults, but a
 * present member of the wrong type rejects the whole reply. The success flag needs both a
 * well-formed reply and a result code of 0.
 */
#include "platform/withdraw_replies.h"

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/float_chars.h"
#include "engine/log.h"

namespace decant {

namespace {

using nlohmann::json;

// What is wrong with a reply, with the JSON path of the member at fault.
class MalformedReply : public std::runtime_error {
public:
    // An empty path stands for the reply itself and is shown as "/", as in "/: expected an object,
    // got array".
    MalformedReply(const std::string& path, const std::string& what)
        : std::runtime_error((path.empty() ? std::string("/") : path) + ": " + what) {}
};

std::string Got(const json& value) {
    return std::string("got ") + value.type_name();
}

const json& RequireObject(const json& value, const std::string& path) {
    if (!value.is_object())
        throw MalformedReply(path, "expected an object, " + Got(value));
    return value;
}

// Each reader leaves the member at its default when the key is absent.
void Read(const json& object, const std::string& path, const char* key, int& out) {
    auto it = object.find(key);
    if (it == object.end())
        return;
    const std::string at = path + "/" + key;
    // True for signed and unsigned integers alike. A number written as 3.0 is stored as floating
    // point and refused.
    if (!it->is_number_integer())
        throw MalformedReply(at, "expected a whole number, " + Got(*it));
    // The parser stores non-negative integers as unsigned. They are compared in that type because
    // 18446744073709551615 read as signed would turn into -1 and pass the range check.
    if (it->is_number_unsigned()) {
        const auto value = it->get<uint64_t>();
        if (value > uint64_t(std::numeric_limits<int>::max()))
            throw MalformedReply(at, std::to_string(value) + " is out of range");
        out = int(value);
        return;
    }
    // Parsed negative numbers arrive here. With a 32-bit int, -3000000000 lies below -2147483648
    // and is refused instead of being cut short.
    const auto value = it->get<int64_t>();
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        throw MalformedReply(at, std::to_string(value) + " is out of range");
    out = int(value);
}

void Read(const json& object, const std::string& path, const char* key, double& out) {
    auto it = object.find(key);
    if (it == object.end())
        return;
    // Whole numbers are accepted as well, so 5 is read as 5.0.
    if (!it->is_number())
        throw MalformedReply(path + "/" + key, "expected a number, " + Got(*it));
    out = it->get<double>();
}

void Read(const json& object, const std::string& path, const char* key, std::string& out) {
    auto it = object.find(key);
    if (it == object.end())
        return;
    if (!it->is_string())
        throw MalformedReply(path + "/" + key, "expected a text, " + Got(*it));
    out = it->get<std::string>();
}

void ReadItem(const json& value, const std::string& path, WithdrawConfigItem& item) {
    RequireObject(value, path);
    Read(value, path, "degree", item.degree);
    Read(value, path, "cash", item.cash);
    Read(value, path, "logindaylimit", item.logindaylimit);
    Read(value, path, "videonumlimiit", item.videonumlimiit);
    Read(value, path, "levellimit", item.levellimit);
}

void ReadItem(const json& value, const std::string& path, WithdrawRecordDItem& item) {
    RequireObject(value, path);
    Read(value, path, "insertTime", item.insertTime);
    Read(value, path, "cash", item.cash);
    Read(value, path, "status", item.status);
    Read(value, path, "type", item.type);
}

// Reads a list of records; the item type picks the ReadItem overload. One bad item throws and so
// rejects the entire reply, not just that item.
template <class Item>
void Read(const json& object, const std::string& path, const char* key, std::vector<Item>& out) {
    auto it = object.find(key);
    if (it == object.end())
        return;
    const std::string at = path + "/" + key;
    if (!it->is_array())
        throw MalformedReply(at, "expected a list, " + Got(*it));
    // A list that is present replaces what the vector held, so an empty list leaves it empty.
    out.clear();
    out.reserve(it->size());
    // The index becomes part of the path: a bad "cash" in the third entry is reported at
    // "/withdrawConfig/2/cash".
    for (size_t i = 0; i < it->size(); ++i)
        ReadItem((*it)[i], at + "/" + std::to_string(i), out.emplace_back());
}

// A reply without a result code is not a success.
void ReadCode(const json& object, int& ec) {
    // Set before reading, because Read leaves its target alone when the key is absent.
    ec = -1;
    Read(object, "", "ec", ec);
}

void ReadReply(const json& value, WithdrawConfig& reply) {
    RequireObject(value, "");
    ReadCode(value, reply.ec);
    Read(value, "", "withdrawConfig", reply.withdrawConfig);
}

// The code is read before the data, but a failure code does not stop the reading, so the data is
// still type-checked.
void ReadReply(const json& value, WithdrawRecord& reply) {
    RequireObject(value, "");
    ReadCode(value, reply.ec);
    Read(value, "", "data", reply.data);
}

void ReadReply(const json& value, WithdrawStatus& reply) {
    RequireObject(value, "");
    ReadCode(value, reply.ec);
    Read(value, "", "status", reply.status);
    Read(value, "", "totalcash", reply.totalcash);
    Read(value, "", "orderid", reply.orderid);
}

// The callback, if set, runs exactly once, before this returns, for good and bad replies alike.
// {"ec":0} delivers true; {"status":1} as a withdraw status delivers false with status 1, since
// its missing code became -1.
template <class Reply>
void Deliver(const char* name, std::string_view body,
             const std::function<void(bool, const Reply&)>& callback) {
    Reply reply;
    bool wellFormed = false;
    try {
        // Parse errors derive from json::exception, while wrong members throw MalformedReply,
        // which gives the two separate warnings.
        ReadReply(json::parse(body), reply);
        wellFormed = true;
    } catch (const MalformedReply& error) {
        engine::Log::Warning(std::string(name) + " reply is malformed: " + error.what());
    } catch (const json::exception& error) {
        engine::Log::Warning(std::string(name) + " reply is not JSON: " + error.what());
    }
    // A throw can leave the record half filled, for instance with ec 0 and part of a list, so it
    // is reset to defaults.
    if (!wellFormed)
        reply = Reply();
    // Called outside the try block, so an exception from the callback is not mistaken for a bad
    // reply.
    if (callback)
        callback(wellFormed && reply.ec == 0, reply);
}

}  // namespace

std::string ToString(const WithdrawConfigItem& item) {
    return "degree: " + std::to_string(item.degree) + "  cash:  " + std::to_string(item.cash) +
           "   logindaylimit: " + std::to_string(item.logindaylimit) +
           "  videonumlimit: " + std::to_string(item.videonumlimiit) +
           "    levellimit: " + std::to_string(item.levellimit);
}

std::string ToString(const WithdrawRecordDItem& item) {
    return item.insertTime + "  " + engine::ShortestText(item.cash) + " " +
           std::to_string(item.status) + " " + item.type;
}

// The explicit reply type decides which ReadReply overload runs; the name serves only the
// warnings.
void ReadWithdrawConfigReply(std::string_view body, const GetWithdrawConfigCallback& callback) {
    Deliver<WithdrawConfig>("WithdrawConfig", body, callback);
}

void ReadWithdrawRecordReply(std::string_view body, const GetWithdrawRecordCallback& callback) {
    Deliver<WithdrawRecord>("WithdrawRecord", body, callback);
}

void ReadWithdrawReply(std::string_view body, const WithdrawCallback& callback) {
    Deliver<WithdrawStatus>("WithdrawStatus", body, callback);
}

}  // namespace decant
