#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/host_messages.h"

namespace decant {

// A java.util.HashMap of string pairs on the host side; the host does not rely on entry order.
using HostMap = std::map<std::string, std::string>;
// One argument of a host call: Java String, int, float or a string map.
using HostArg = std::variant<std::string, int, float, HostMap>;
using HostArgs = std::vector<HostArg>;

// The phone-side host activity of the platform SDK, reached by static method name. Answers come
// back later as messages (HostMessages), never as a wait: nothing here may block the frame loop.
// Every call is made on the main thread.
class IHostActivity {
public:
    virtual ~IHostActivity() = default;

    // A static method returning void.
    virtual void Call(std::string_view method, const HostArgs& args = {}) = 0;
    // A static method returning boolean; false when the host cannot answer.
    virtual bool CallBool(std::string_view method, const HostArgs& args = {}) = 0;
};

// The host the channel handlers of one platform bridge take their handle from in their Init. The
// Android build answers with the JNI host by default; elsewhere a null host answers, unless a test
// or the app installs another one.
class HostActivity {
public:
    // Never null.
    std::shared_ptr<IHostActivity> Acquire();
    // Replaces the host for later Acquire calls; null restores the default.
    void Install(std::shared_ptr<IHostActivity> host) { m_installed = std::move(host); }

private:
    std::shared_ptr<IHostActivity> m_installed;
    std::shared_ptr<IHostActivity> m_default;  // made on first need
};

// A channel handler's handle on the host activity: taken afresh by each Init, or on first need
// when a call comes before Init.
class HostHandle {
public:
    explicit HostHandle(HostActivity& source) : m_source(&source) {}

    void Take() { m_host = m_source->Acquire(); }
    IHostActivity& get() {
        if (!m_host)
            Take();
        return *m_host;
    }
    IHostActivity* operator->() { return &get(); }
    bool taken() const { return m_host != nullptr; }

private:
    HostActivity* m_source;
    std::shared_ptr<IHostActivity> m_host;
};

// Answers every call with nothing and logs it, so a desktop run that wires a channel handler
// shows what the phone would have been asked.
class NullHostActivity : public IHostActivity {
public:
    void Call(std::string_view method, const HostArgs& args = {}) override;
    bool CallBool(std::string_view method, const HostArgs& args = {}) override;
};

// "ShowBanner(Level_Start, Bottom)": a call as one line for logs and test failures.
std::string DescribeHostCall(std::string_view method, const HostArgs& args);

}  // namespace decant
