// Linked into every test executable: SDL runs without a display or a sound card, tests find the
// build's assets, however the test was started (ctest, or the binary by hand), and an error line
// a test did not declare fails it.
#include <cstdlib>

#include "support/error_log_guard.h"

namespace {

const bool kEnvironmentSet = [] {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("DECANT_ASSETS_DIR", DECANT_TEST_ASSETS_DIR, 0);
    testsupport::InstallErrorLogGuard();
    return true;
}();

}  // namespace
