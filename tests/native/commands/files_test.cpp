#include "command_fixture.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sqlite3.h>
#include <thread>
#include <unistd.h>

namespace vurna::commands::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

using FilesTest = CommandTest;

struct CloseConnection {
    void operator()(sqlite3* connection) const { sqlite3_close(connection); }
};

// Opens a backup copy on its own and answers "ok" from its integrity check and its count of
// patients, or the error.
std::pair<std::string, std::int64_t> inspect_copy(const fs::path& file) {
    sqlite3* opened = nullptr;
    const int code = sqlite3_open_v2(file.c_str(), &opened, SQLITE_OPEN_READONLY, nullptr);
    std::unique_ptr<sqlite3, CloseConnection> connection(opened);
    if (code != SQLITE_OK)
        return {"cannot open", -1};
    std::string integrity;
    std::int64_t patients = -1;
    const auto run = [&](const char* sql, auto&& read) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(connection.get(), sql, -1, &statement, nullptr) != SQLITE_OK) {
            integrity = sqlite3_errmsg(connection.get());
            return;
        }
        if (sqlite3_step(statement) == SQLITE_ROW)
            read(statement);
        sqlite3_finalize(statement);
    };
    run("PRAGMA integrity_check", [&](sqlite3_stmt* s) {
        integrity = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    });
    run("SELECT COUNT(*) FROM pacientes",
        [&](sqlite3_stmt* s) { patients = sqlite3_column_int64(s, 0); });
    return {integrity, patients};
}

std::vector<fs::path> leftovers(const fs::path& folder) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().starts_with(".vurna-backup"))
            found.push_back(entry.path());
    return found;
}

TEST_F(FilesTest, DbPathIsTheFileInTheDataFolderWhateverKeysAreSent) {
    const json expected = (root() / "vurna" / "vurna.db").string();
    EXPECT_EQ(ok("get_db_path"), expected);
    EXPECT_EQ(ok("get_db_path", {{"destino", 5}, {"x", {1, 2}}}), expected);
}

TEST_F(FilesTest, BackupWritesACompleteCopyAndReplacesAnEarlierOne) {
    const fs::path destino = root() / "copia.db";
    std::ofstream(destino) << "an earlier file that is not a database";
    create_patient("Ana", "Pérez");
    EXPECT_EQ(ok("backup_db", {{"destino", destino.string()}}), nullptr);
    EXPECT_EQ(inspect_copy(destino), (std::pair<std::string, std::int64_t>{"ok", 1}));

    create_patient("Luis", "Rojas");
    EXPECT_EQ(ok("backup_db", {{"destino", destino.string()}}), nullptr);
    EXPECT_EQ(inspect_copy(destino), (std::pair<std::string, std::int64_t>{"ok", 2}));
    EXPECT_TRUE(leftovers(root()).empty());
}

TEST_F(FilesTest, BackupIntoAMissingFolderFailsWithTheSystemError) {
    EXPECT_EQ(error("backup_db", {{"destino", (root() / "no-such" / "copia.db").string()}}),
              "No such file or directory (os error 2)");
}

TEST_F(FilesTest, BackupOntoAFolderFailsAndLeavesNoTemporaryFile) {
    fs::create_directories(root() / "taken" / "inner");
    EXPECT_EQ(error("backup_db", {{"destino", (root() / "taken").string()}}),
              "Is a directory (os error 21)");
    EXPECT_TRUE(leftovers(root()).empty());
    EXPECT_TRUE(fs::is_directory(root() / "taken" / "inner"));
}

TEST_F(FilesTest, BackupOntoTheLiveDatabaseIsRefused) {
    create_patient("Ana", "Pérez");
    EXPECT_EQ(error("backup_db", {{"destino", ok("get_db_path")}}),
              "Device or resource busy (os error 16)");
    EXPECT_EQ(ok("get_patient_count"), 1);
}

TEST_F(FilesTest, BackupPathWithNulIsRefusedWithTheFixedText) {
    EXPECT_EQ(error("backup_db", {{"destino", std::string("a\0b.db", 6)}}),
              "strings passed to WinAPI cannot contain NULs");
}

TEST_F(FilesTest, RelativeBackupPathIsTakenFromTheCurrentFolder) {
    const fs::path before = fs::current_path();
    fs::current_path(root());
    const Reply reply = call("backup_db", {{"destino", "relativa.db"}});
    fs::current_path(before);
    EXPECT_TRUE(reply.ok) << reply.body;
    EXPECT_EQ(inspect_copy(root() / "relativa.db").first, "ok");
}

// A plain file copy taken while a write is under way can hold half a transaction; the copy
// must always be a whole database with every record committed before it began.
TEST_F(FilesTest, BackupTakenDuringAStreamOfWritesIsAlwaysWhole) {
    std::atomic<bool> writing = true;
    std::atomic<std::int64_t> committed = 0;
    std::thread writer([&] {
        while (writing) {
            if (call("create_paciente", {{"data", {{"nombre", "N"}, {"apellido", "A"}}}}).ok)
                ++committed;
        }
    });
    for (int i = 0; i < 8; ++i) {
        const std::int64_t before = committed;
        const fs::path destino = root() / ("copia-" + std::to_string(i) + ".db");
        const Reply reply = call("backup_db", {{"destino", destino.string()}});
        const std::int64_t after = committed;
        ASSERT_TRUE(reply.ok) << reply.body;
        const auto [integrity, patients] = inspect_copy(destino);
        EXPECT_EQ(integrity, "ok");
        EXPECT_GE(patients, before);
        EXPECT_LE(patients, after + 1);
    }
    writing = false;
    writer.join();
    EXPECT_GT(committed.load(), 0);
}

} // namespace
} // namespace vurna::commands::testing
