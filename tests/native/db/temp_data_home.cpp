/*
 * Gives each test a fresh temporary folder as XDG_DATA_HOME, saving the variable's earlier value
 * in SetUp and restoring it in TearDown.
 */
#include "temp_data_home.h"

#include <cstdlib>
#include <stdexcept>

namespace vurna::db::testing {

void TempDataHome::SetUp() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vurna-db-XXXXXX").string();
    // mkdtemp rewrites the XXXXXX in place, so the pattern must be a writable string.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a temporary folder");
    m_root = pattern;
    if (const char* saved = std::getenv("XDG_DATA_HOME"))
        m_saved = saved;
    setenv("XDG_DATA_HOME", m_root.c_str(), 1);
}

void TempDataHome::TearDown() {
    if (m_saved)
        setenv("XDG_DATA_HOME", m_saved->c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
    std::error_code ignored;
    // Removal errors are ignored, so cleanup never fails a test.
    std::filesystem::remove_all(m_root, ignored);
}

} // namespace vurna::db::testing
