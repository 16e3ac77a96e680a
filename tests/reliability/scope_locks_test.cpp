// The locks behind the grants, with the program's own compiled-in grants: the file-access
// plug-in's path scope against a real database folder laid out as the program lays it out, and
// the opener's URL scope.

#include "shell/grants.h"
#include "shell/plugins/file_access_plugin.h"
#include "shell/plugins/url_scope.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using vurna::shell::FileAccessPlugin;
using vurna::shell::PathScope;
using vurna::shell::ReplyHandle;

// Result of one plug-in call; `answered` stays false unless the reply callback ran before `handle`
// returned, so a handler that never replies fails the `answered` checks.
struct Answer {
    bool answered = false;
    bool ok = false;
    std::string body;
};

// Reads the whole file byte for byte; a file that cannot be opened yields an empty string.
std::string read_all(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The temporary stream truncates or creates the file and closes at the end of the statement, so
// the text is on disk before the next line runs.
void write_all(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// The user data folder with the database folder "vurna" and the application's folder side by
// side, as the program has them; a secret file elsewhere.
class ScopeLocksTest : public ::testing::Test {
protected:
    // `mkdtemp` fills in the `XXXXXX` in place, which is why it gets the string's writable buffer.
    ScopeLocksTest() {
        std::string pattern = (fs::temp_directory_path() / "vurna-locks-XXXXXX").string();
        // Canonical form resolves any link in the temp directory, so paths built from `m_root`
        // match paths the scope resolves.
        m_root = fs::canonical(::mkdtemp(pattern.data()));
        // The application folder and the "vurna" database folder are siblings under "data", so
        // "../vurna/vurna.db" from the application folder reaches the database.
        m_app_data = m_root / "data" / "com.vurna.medico";
        m_database = m_root / "data" / "vurna" / "vurna.db";
        m_secret = m_root / "secret.txt";
        fs::create_directories(m_app_data);
        fs::create_directories(m_database.parent_path());
        write_all(m_database, "SQLite format 3");
        write_all(m_secret, "secret");
        write_all(m_app_data / "inside.txt", "inside");
    }
    // The `error_code` overload keeps a failed cleanup from throwing out of the destructor.
    ~ScopeLocksTest() override {
        std::error_code ignored;
        fs::remove_all(m_root, ignored);
    }

    // A fresh plug-in per call, scoped by the compiled-in "fs" grant with the application folder
    // as base, so no state carries from one request to the next.
    Answer call(std::string_view command, const nlohmann::json& args) {
        FileAccessPlugin plugin(PathScope(vurna::shell::granted_scope("fs"), m_app_data));
        Answer answer;
        plugin.handle(command, args, ReplyHandle([&answer](bool ok, std::string body) {
                          answer = {true, ok, std::move(body)};
                      }));
        return answer;
    }

    fs::path m_root;
    fs::path m_app_data;
    fs::path m_database;
    fs::path m_secret;
};

TEST_F(ScopeLocksTest, ReadsAndCopiesOutsideTheDataFolderAreRefused) {
    // Links inside the allowed folder that point out of it; the scope must judge where a link
    // leads, not where it sits.
    fs::create_symlink(m_secret, m_app_data / "link-out.txt");
    fs::create_directory_symlink(m_database.parent_path(), m_app_data / "folder-out");
    const std::string data = m_app_data.string();
    const std::string requests[] = {
        data + "/../vurna/vurna.db",
        data + "/../../secret.txt",
        "file://" + data + "/%2e%2e/vurna/vurna.db",
        "file://" + data + "/%2E%2E/%2e%2e/secret.txt",
        "file://" + data + "/..%2fvurna/vurna.db",
        m_database.string(),
        m_secret.string(),
        "/etc/passwd",
        data + "/link-out.txt",
        data + "/folder-out/vurna.db",
        "vurna.db",
        "../vurna/vurna.db",
    };
    // The copy target lies inside the allowed folder, so only the refused source can explain its
    // absence.
    const std::string copy_target = (m_app_data / "copy.txt").string();
    for (const std::string& requested : requests) {
        SCOPED_TRACE(requested);
        const Answer read = call("read_file", {{"path", requested}});
        EXPECT_TRUE(read.answered);
        EXPECT_FALSE(read.ok);
        EXPECT_EQ(read.body, "forbidden path: " + requested);

        // The same request as the copy's source must be refused with the same text.
        const Answer copied = call("copy_file", {{"fromPath", requested}, {"toPath", copy_target}});
        EXPECT_EQ(copied.body, "forbidden path: " + requested);
        EXPECT_FALSE(fs::exists(copy_target));
    }
    // The inside file itself is readable: the refusals above are the scope's, not a failure.
    EXPECT_TRUE(call("read_file", {{"path", data + "/inside.txt"}}).ok);
}

TEST_F(ScopeLocksTest, CopiesCannotWriteOutsideTheDataFolder) {
    const std::string from = (m_app_data / "inside.txt").string();
    const fs::path fresh = m_root / "fresh.txt";
    // A link inside the folder to a file that does not exist yet, outside it.
    fs::create_symlink(fresh, m_app_data / "dangling.txt");
    fs::create_symlink(m_database, m_app_data / "db-link.db");
    const std::string targets[] = {
        m_database.string(),
        m_secret.string(),
        (m_app_data / ".." / "vurna" / "vurna.db").string(),
        "file://" + m_app_data.string() + "/%2e%2e/vurna/vurna.db",
        (m_app_data / "db-link.db").string(),
        (m_app_data / "dangling.txt").string(),
    };
    for (const std::string& to : targets) {
        SCOPED_TRACE(to);
        const Answer copied = call("copy_file", {{"fromPath", from}, {"toPath", to}});
        EXPECT_TRUE(copied.answered);
        EXPECT_FALSE(copied.ok);
    }
    // The originals keep their contents and the dangling target was never created, so refused
    // copies wrote nothing anywhere.
    EXPECT_EQ(read_all(m_database), "SQLite format 3");
    EXPECT_EQ(read_all(m_secret), "secret");
    EXPECT_FALSE(fs::exists(fresh));
}

TEST(UrlScopeLocks, OnlyMailPhoneAndWebAddressesOpen) {
    const auto scope = vurna::shell::granted_scope("opener");
    struct Case {
        std::string_view url;
        bool allowed;
    };
    // Only https, http, mailto and tel open; an upper-case scheme, a leading space, a single slash
    // after "http:" and the empty string are all refused.
    const Case cases[] = {
        {"https://example.com/a?b=c", true},
        {"http://example.com", true},
        {"mailto:ana@example.com", true},
        {"tel:+59122222222", true},
        {"file:///etc/passwd", false},
        {"file://localhost/home", false},
        {"FILE:///etc/passwd", false},
        {"ftp://example.com/x", false},
        {"javascript:alert(1)", false},
        {"javascript:http://example.com", false},
        {"data:text/html,<script>alert(1)</script>", false},
        {"data:,http://x", false},
        {" http://example.com", false},
        {"http:/example.com", false},
        {"vurna://localhost/index.html", false},
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.url));
        EXPECT_EQ(vurna::shell::url_in_scope(scope, c.url), c.allowed);
    }
}

} // namespace
