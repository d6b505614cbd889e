#pragma once

#include <string>

namespace testsupport {

// A test fails when it writes an error line (Log::Error, Assert or Exception) that it did not
// declare. A test that provokes one on purpose declares it first, by a fragment of its text.
void ExpectErrorLog(std::string fragment);

// Installs the check into the test runner; the test environment of every test binary calls it.
void InstallErrorLogGuard();

}  // namespace testsupport
