#include "shell/plugins/path_scope.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

namespace {

using vurna::shell::PathScope;
namespace fs = std::filesystem;

// The program's own scope: the application's data folder and everything below it.
const std::vector<std::string_view> APPDATA_PATTERNS = {"$APPDATA", "$APPDATA/**"};

class PathScopeTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_app_data = m_root.path() / "data" / "com.vurna.medico";
        m_root.write("data/com.vurna.medico/a.txt", "a");
        m_root.write("data/com.vurna.medico/sub/b.txt", "b");
        m_root.write("data/vurna/vurna.db", "database");
        m_root.write("data/com.vurna.medico-evil/x.txt", "x");
        fs::create_directory_symlink(m_root.path() / "data" / "vurna", m_app_data / "escape");
        fs::create_symlink(m_app_data / "a.txt", m_app_data / "link.txt");
        fs::create_symlink(m_root.path() / "data" / "vurna" / "vurna.db", m_app_data / "db.lnk");
    }

    TempFolder m_root;
    fs::path m_app_data;
};

TEST_F(PathScopeTest, AllowsOnlyTheDataFolderAndWhatIsBelowIt) {
    const std::string data = m_app_data.string();
    const std::string file_url = "file://" + data;
    struct Case {
        std::string requested;
        bool allowed;
    };
    const Case cases[] = {
        {data, true},
        {data + "/", true},
        {data + "/a.txt", true},
        {data + "/sub/b.txt", true},
        {data + "/sub/./b.txt", true},
        {data + "/new-copy.txt", true}, // a copy's target need not exist yet
        {data + "/link.txt", true},     // a link that stays inside
        {file_url + "/a.txt", true},
        {"file://localhost" + data + "/sub/b.txt", true},
        // ".." leads out, also where the part before it does not exist.
        {data + "/../vurna/vurna.db", false},
        {data + "/sub/../../vurna/vurna.db", false},
        {data + "/missing/../../vurna/vurna.db", false},
        // Links that lead out.
        {data + "/escape/vurna.db", false},
        {data + "/db.lnk", false},
        // Encoded ".." in a file URL is decoded before it is resolved.
        {file_url + "/%2E%2E/vurna/vurna.db", false},
        {file_url + "/sub/%2e%2e/%2e%2e/vurna/vurna.db", false},
        {"file://elsewhere" + data + "/a.txt", false},
        // A folder whose name merely starts with the data folder's.
        {data + "-evil/x.txt", false},
        {m_root.path().string(), false},
        {"/", false},
        {"a.txt", false},
        {"", false},
        {data + std::string("/a.txt\0/../../x", 15), false},
    };
    const PathScope scope(APPDATA_PATTERNS, m_app_data);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.requested);
        const auto resolved = scope.resolve(c.requested);
        EXPECT_EQ(resolved.has_value(), c.allowed);
    }
}

TEST_F(PathScopeTest, AnswersTheCanonicalPath) {
    const PathScope scope(APPDATA_PATTERNS, m_app_data);
    EXPECT_EQ(scope.resolve(m_app_data.string() + "/sub/../link.txt"), m_app_data / "a.txt");
    // Without "file://" a "%2E%2E" is a plain name inside the folder.
    EXPECT_EQ(scope.resolve(m_app_data.string() + "/%2E%2E/x"), m_app_data / "%2E%2E" / "x");
}

TEST_F(PathScopeTest, PatternsDecideHowFarTheScopeReaches) {
    const std::string data = m_app_data.string();
    const PathScope itself({"$APPDATA"}, m_app_data);
    EXPECT_TRUE(itself.resolve(data));
    EXPECT_FALSE(itself.resolve(data + "/a.txt"));

    const PathScope children({"$APPDATA/*"}, m_app_data);
    EXPECT_FALSE(children.resolve(data));
    EXPECT_TRUE(children.resolve(data + "/a.txt"));
    EXPECT_FALSE(children.resolve(data + "/sub/b.txt"));

    const PathScope nothing({}, m_app_data);
    EXPECT_FALSE(nothing.resolve(data + "/a.txt"));
}

} // namespace
