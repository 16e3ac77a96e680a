#pragma once

#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace vurna::db::testing {

// Each test gets a fresh folder as its user data folder (XDG_DATA_HOME), removed after
// the test together with the variable's earlier value put back.
class TempDataHome : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    const std::filesystem::path& root() const { return m_root; }

private:
    std::filesystem::path m_root;
    std::optional<std::string> m_saved;
};

} // namespace vurna::db::testing
