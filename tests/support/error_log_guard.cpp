#include "support/error_log_guard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/log.h"

namespace testsupport {

namespace {

bool IsErrorKind(engine::LogType type) {
    return type == engine::LogType::Error || type == engine::LogType::Assert ||
           type == engine::LogType::Exception;
}

class ErrorLogGuard : public ::testing::EmptyTestEventListener {
public:
    static ErrorLogGuard& Get() {
        static ErrorLogGuard* guard = new ErrorLogGuard;  // owned by gtest's listener list
        return *guard;
    }

    void Expect(std::string fragment) { m_expected.push_back(std::move(fragment)); }

    // Runs after the test environment has made the test's engine state.
    void OnTestStart(const ::testing::TestInfo&) override {
        m_expected.clear();
        m_errors.clear();
        Watch();
    }

    // The listener lives in the current engine state and goes with it.
    void Watch() {
        engine::Log::AddListener(
            [this](const std::string& message, const std::string&, engine::LogType type) {
                if (IsErrorKind(type))
                    m_errors.push_back(message);
            });
    }

    // End events reach the listeners last-added first, so this runs while the test is still the
    // current one and before the result is printed: a failure added here fails the test.
    void OnTestEnd(const ::testing::TestInfo&) override {
        for (const std::string& message : m_errors) {
            const bool declared = std::any_of(
                m_expected.begin(), m_expected.end(),
                [&](const std::string& f) { return message.find(f) != std::string::npos; });
            if (!declared) {
                ADD_FAILURE() << "an error line the test did not declare (ExpectErrorLog): "
                              << message;
            }
        }
        m_errors.clear();
    }

private:
    std::vector<std::string> m_expected;
    std::vector<std::string> m_errors;
};

}  // namespace

void ExpectErrorLog(std::string fragment) {
    ErrorLogGuard::Get().Expect(std::move(fragment));
}

void WatchErrorLog() {
    ErrorLogGuard::Get().Watch();
}

void InstallErrorLogGuard() {
    ::testing::UnitTest::GetInstance()->listeners().Append(&ErrorLogGuard::Get());
}

}  // namespace testsupport
