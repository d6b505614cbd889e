#pragma once

#include <string>

namespace testsupport {

// A test fails when it writes an error line (Log::Error, Assert or Exception) that it did not
// declare. A test that provokes one on purpose declares it first, by a fragment of its text.
void ExpectErrorLog(std::string fragment);

// Checks the current engine state's lines too. The test environment does it for the state it
// makes for each test; a fixture that makes a state of its own calls it.
void WatchErrorLog();

// Installs the check into the test runner; the test environment of every test binary calls it.
void InstallErrorLogGuard();

}  // namespace testsupport
