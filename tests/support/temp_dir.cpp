/*
 * Makes the folder with mkdtemp, which fills in the Xs in place; on failure the path stays empty
 * and nothing is removed.
 */
#include "support/temp_dir.h"

#include <stdlib.h>

#include <string>

namespace testsupport {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "decant-test-XXXXXX").string();
    if (char* made = mkdtemp(pattern.data()))
        m_path = made;
}

TempDir::~TempDir() {
    std::error_code ec;
    if (!m_path.empty())
        std::filesystem::remove_all(m_path, ec);
}

}  // namespace testsupport
