#pragma once

#include <memory>
#include <string>

namespace decant {

// The outside analytics client the channel handler can start. The game links none on its own;
// a channel build that ships one installs it here.
class IUmengClient {
public:
    virtual ~IUmengClient() = default;
    virtual void SetLogEnabled(bool enabled) = 0;
    virtual void Init(const std::string& appKey, const std::string& channelId) = 0;
};

}  // namespace decant
