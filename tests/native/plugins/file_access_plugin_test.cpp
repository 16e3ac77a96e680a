/*
 * Tests the file plug-in's read_file and copy_file commands, whose path arguments must resolve
 * inside a PathScope limited to the application data folder and what lies below it. Each call
 * hands the plug-in a ReplyHandle whose callback records whether an answer came, whether it
 * succeeded and its body. The fixture builds a data folder holding a file of three raw bytes, and
 * beside that folder a database file that must stay out of reach.
 */
#include "shell/plugins/file_access_plugin.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

namespace {

using vurna::shell::FileAccessPlugin;
using vurna::shell::PathScope;
using vurna::shell::ReplyHandle;

struct Answer {
    // Stays false if handle never invokes the reply, so a test can tell a refusal apart from no
    // answer at all.
    bool answered = false;
    bool ok = false;
    std::string body;
};

Answer call(FileAccessPlugin& plugin, std::string_view command, const nlohmann::json& args) {
    Answer answer;
    // The callback captures answer by reference, so the returned copy only holds the reply if the
    // plug-in answers before handle returns; these tests rely on that.
    plugin.handle(command, args, ReplyHandle([&answer](bool ok, std::string body) {
                      answer = {true, ok, std::move(body)};
                  }));
    return answer;
}

class FileAccessTest : public ::testing::Test {
protected:
    // The database lies in a sibling folder under the temporary root, so reaching it takes a ".."
    // or an absolute path outside the scope.
    FileAccessTest()
        : m_app_data(m_root.path() / "com.vurna.medico"),
          m_plugin(PathScope({"$APPDATA", "$APPDATA/**"}, m_app_data)) {
        // The explicit length of 3 keeps the embedded zero byte; a string built from the literal
        // alone would stop at it.
        m_root.write("com.vurna.medico/notes.txt", std::string("A\0\xFF", 3));
        m_database = m_root.write("vurna/vurna.db", "database");
    }

    TempFolder m_root;
    std::filesystem::path m_app_data;
    FileAccessPlugin m_plugin;
    std::filesystem::path m_database;
};

TEST_F(FileAccessTest, ReadsAFileInsideTheScopeAsBytes) {
    const Answer answer =
        call(m_plugin, "read_file", {{"path", (m_app_data / "notes.txt").string()}});
    EXPECT_TRUE(answer.ok);
    // The bytes come back as a JSON array of unsigned values: 'A' is 65, the zero byte is 0 and
    // 0xFF is 255, not -1.
    EXPECT_EQ(answer.body, "[65,0,255]");
}

TEST_F(FileAccessTest, RefusesTheDatabaseOutsideTheScope) {
    // The path starts inside the data folder, so only resolving the ".." shows that it leaves the
    // scope; the error repeats the path as it was requested.
    const std::string path = (m_app_data / ".." / "vurna" / "vurna.db").string();
    const Answer answer = call(m_plugin, "read_file", {{"path", path}});
    EXPECT_TRUE(answer.answered);
    EXPECT_FALSE(answer.ok);
    EXPECT_EQ(answer.body, "forbidden path: " + path);
}

// Argument errors name the key and the command. A missing file gives the system's text with its
// error number, and an unknown command is named with its "plugin:fs|" prefix.
TEST_F(FileAccessTest, ReportsArgumentAndSystemErrors) {
    const Answer missing_key = call(m_plugin, "read_file", nlohmann::json::object());
    EXPECT_EQ(missing_key.body,
              "invalid args `path` for command `read_file`: command read_file missing required "
              "key path");
    const Answer wrong_type = call(m_plugin, "read_file", {{"path", 7}});
    EXPECT_EQ(wrong_type.body,
              "invalid args `path` for command `read_file`: invalid type: number, expected a "
              "string");
    const Answer absent = call(m_plugin, "read_file", {{"path", (m_app_data / "nope").string()}});
    EXPECT_FALSE(absent.ok);
    EXPECT_EQ(absent.body, "No such file or directory (os error 2)");
    const Answer unknown = call(m_plugin, "write_file", {{"path", "x"}});
    EXPECT_EQ(unknown.body, "Command plugin:fs|write_file not found");
}

TEST_F(FileAccessTest, CopiesWithinTheScopeOnly) {
    const auto from = (m_app_data / "notes.txt").string();
    const auto to = (m_app_data / "copy.txt").string();
    const Answer copied = call(m_plugin, "copy_file", {{"fromPath", from}, {"toPath", to}});
    EXPECT_TRUE(copied.ok);
    EXPECT_EQ(copied.body, "null");
    // The copy keeps all three bytes, the zero byte included.
    EXPECT_EQ(std::filesystem::file_size(to), 3u);

    // Neither end may lie outside: the database cannot be read out nor overwritten.
    const Answer out =
        call(m_plugin, "copy_file", {{"fromPath", m_database.string()}, {"toPath", to}});
    EXPECT_EQ(out.body, "forbidden path: " + m_database.string());
    const auto outside = (m_root.path() / "stolen.txt").string();
    const Answer in = call(m_plugin, "copy_file", {{"fromPath", from}, {"toPath", outside}});
    EXPECT_EQ(in.body, "forbidden path: " + outside);
    // The refused copy must leave no file behind at the outside target.
    EXPECT_FALSE(std::filesystem::exists(outside));
}

} // namespace
