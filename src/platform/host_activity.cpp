/*
 * Chooses the host activity that channel handlers talk to and supplies the null host, which logs
 * calls instead of sending them. Both null-host methods build their log line through
 * DescribeHostCall.
 */
#include "platform/host_activity.h"

#include <fmt/format.h>

#include "engine/log.h"
#include "platform/build_settings.h"

#ifdef __ANDROID__
#include "platform/jni_host_activity.h"
#endif

namespace decant {

namespace {

std::string DescribeArg(const HostArg& arg) {
    struct Visitor {
        std::string operator()(const std::string& s) const { return s; }
        std::string operator()(int i) const { return std::to_string(i); }
        // Gives the shortest form that reads back as the same float: 0.5f becomes "0.5", where
        // std::to_string would give "0.500000".
        std::string operator()(float f) const { return fmt::format("{}", f); }
        std::string operator()(const HostMap& map) const {
            std::string out = "{";
            for (const auto& [key, value] : map) {
                // A size above 1 means an entry already follows the opening brace, so the first
                // entry gets no comma.
                if (out.size() > 1)
                    out += ", ";
                out += key + ": " + value;
            }
            return out + "}";
        }
    };
    return std::visit(Visitor{}, arg);
}

}  // namespace

// An installed host wins, and the default is then neither made nor attached. A HostHandle that
// already holds a host keeps it until its next Take, so Install does not affect it before that.
std::shared_ptr<IHostActivity> HostActivity::Acquire() {
    if (m_installed)
        return m_installed;
#ifdef __ANDROID__
    if (!m_default)
        m_default = std::make_shared<JniHostActivity>(BuildSettings::HostActivityClass());
    // Every handler Init takes a fresh handle; the lookup must run on the main thread, which is
    // where Init runs.
    static_cast<JniHostActivity&>(*m_default).Attach();
#else
    if (!m_default)
        m_default = std::make_shared<NullHostActivity>();
#endif
    return m_default;
}

void NullHostActivity::Call(std::string_view method, const HostArgs& args) {
    engine::Log::Info("No host activity: " + DescribeHostCall(method, args) + " not sent");
}

bool NullHostActivity::CallBool(std::string_view method, const HostArgs& args) {
    engine::Log::Info("No host activity: " + DescribeHostCall(method, args) + " answers false");
    return false;
}

std::string DescribeHostCall(std::string_view method, const HostArgs& args) {
    std::string out(method);
    out += "(";
    for (size_t i = 0; i < args.size(); ++i) {
        if (i)
            out += ", ";
        out += DescribeArg(args[i]);
    }
    return out + ")";
}

}  // namespace decant
