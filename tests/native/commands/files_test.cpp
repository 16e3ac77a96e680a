#include "command_fixture.h"
#include "eventually.h"
#include "router.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sqlite3.h>
#include <sys/stat.h>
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

mode_t permissions(const fs::path& file) {
    struct stat status {};
    EXPECT_EQ(stat(file.c_str(), &status), 0) << file;
    return status.st_mode & 0777;
}

// Reading the umask means setting it; it is set back at once.
mode_t current_umask() {
    const mode_t mask = umask(0);
    umask(mask);
    return mask;
}

TEST_F(FilesTest, NewCopyGetsTheModeOfAPlainCopy) {
    const mode_t before = umask(0);
    for (const mode_t mask : {0022u, 0077u, 0002u, 0u}) {
        umask(mask);
        const fs::path destino = root() / ("copia-" + std::to_string(mask) + ".db");
        const Reply reply = call("backup_db", {{"destino", destino.string()}});
        ASSERT_TRUE(reply.ok) << reply.body;
        EXPECT_EQ(permissions(destino), 0666u & ~mask) << std::oct << mask;
    }
    umask(before);
}

TEST_F(FilesTest, ExistingCopyKeepsItsOwnMode) {
    for (const mode_t mode : {0600u, 0640u, 0664u, 0606u}) {
        const fs::path destino = root() / ("copia-" + std::to_string(mode) + ".db");
        std::ofstream(destino) << "an earlier copy";
        ASSERT_EQ(chmod(destino.c_str(), mode), 0);
        const Reply reply = call("backup_db", {{"destino", destino.string()}});
        ASSERT_TRUE(reply.ok) << reply.body;
        EXPECT_EQ(permissions(destino), mode) << std::oct << mode;
        EXPECT_EQ(inspect_copy(destino).first, "ok");
    }
}

// Replacing the link itself with a plain file would leave the file it names unchanged.
TEST_F(FilesTest, BackupThroughASymbolicLinkReplacesTheFileItNames) {
    create_patient("Ana", "Pérez");
    fs::create_directories(root() / "enlaces");
    fs::create_directories(root() / "copias");
    const fs::path target = root() / "copias" / "copia.db";
    struct Case {
        std::string name;
        fs::path link_to; // what the link holds, relative to the links' folder or absolute
        bool target_exists;
    };
    const std::vector<Case> cases = {
        {"absolute", target, true},
        {"relative", fs::path("..") / "copias" / "copia.db", true},
        {"dangling", target, false}, // a copy creates the file the link names
        {"chained", "absolute", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(target);
        if (c.target_exists) {
            std::ofstream(target) << "an earlier copy";
            ASSERT_EQ(chmod(target.c_str(), 0640), 0);
        }
        const fs::path link = root() / "enlaces" / c.name;
        if (!fs::is_symlink(link))
            fs::create_symlink(c.link_to, link);

        const Reply reply = call("backup_db", {{"destino", link.string()}});
        ASSERT_TRUE(reply.ok) << reply.body;
        EXPECT_TRUE(fs::is_symlink(link));
        EXPECT_EQ(fs::read_symlink(link), c.link_to);
        EXPECT_EQ(inspect_copy(target), (std::pair<std::string, std::int64_t>{"ok", 1}));
        EXPECT_EQ(permissions(target), c.target_exists ? 0640u : 0666u & ~current_umask());
        EXPECT_TRUE(leftovers(root() / "enlaces").empty());
        EXPECT_TRUE(leftovers(root() / "copias").empty());
    }
}

TEST_F(FilesTest, BackupThroughALoopOfLinksFails) {
    fs::create_symlink("b.db", root() / "a.db");
    fs::create_symlink("a.db", root() / "b.db");
    EXPECT_EQ(error("backup_db", {{"destino", (root() / "a.db").string()}}),
              "Too many levels of symbolic links (os error 40)");
    EXPECT_TRUE(fs::is_symlink(root() / "a.db"));
    EXPECT_TRUE(leftovers(root()).empty());
}

std::string contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Another process that may write the destination's folder swaps the temporary copy for a link
// or a file of its own while the copy is written. Re-opening the temporary by name made that
// stand-in the "backup", put it at the destination and reported success.
TEST_F(FilesTest, BackupWhoseTemporaryFileIsSwappedIsRefusedAndNothingReplacesTheDestination) {
    create_patient("Ana", "Pérez");
    const fs::path copias = root() / "copias";
    fs::create_directories(copias);
    const fs::path destino = copias / "copia.db";
    const fs::path decoy = root() / "otro.txt";
    const fs::path stand_in = copias / "stand-in";
    struct Case {
        std::string name;
        std::function<void()> make_stand_in;
    };
    const std::vector<Case> cases = {
        {"link", [&] { fs::create_symlink(decoy, stand_in); }},
        {"file", [&] { std::ofstream(stand_in) << "not a database"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const fs::path& left : leftovers(copias))
            fs::remove(left);
        fs::remove(destino);
        std::ofstream(destino) << "the earlier copy";
        std::ofstream(decoy) << "another file";
        ASSERT_EQ(chmod(decoy.c_str(), 0600), 0);

        // A writer's lock on the live file holds the copy after its temporary file is made.
        sqlite3* opened = nullptr;
        ASSERT_EQ(sqlite3_open(ok("get_db_path").get<std::string>().c_str(), &opened), SQLITE_OK);
        std::unique_ptr<sqlite3, CloseConnection> writer(opened);
        ASSERT_EQ(sqlite3_exec(writer.get(), "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr),
                  SQLITE_OK);
        Reply reply;
        std::thread backup([&] { reply = call("backup_db", {{"destino", destino.string()}}); });
        const bool made = db::testing::eventually([&] { return !leftovers(copias).empty(); });
        if (made) {
            c.make_stand_in();
            fs::rename(stand_in, leftovers(copias).front());
        }
        sqlite3_exec(writer.get(), "ROLLBACK", nullptr, nullptr, nullptr);
        backup.join();
        ASSERT_TRUE(made) << "no temporary file appeared";

        EXPECT_FALSE(reply.ok);
        EXPECT_EQ(reply.body, "The backup's temporary file was replaced while the copy was "
                              "written; no backup was made");
        EXPECT_FALSE(fs::is_symlink(destino));
        EXPECT_EQ(contents(destino), "the earlier copy");
        EXPECT_EQ(contents(decoy), "another file");
        EXPECT_EQ(permissions(decoy), 0600u);
    }
}

// The same swap made by a process that races the backup for its temporary file at any moment,
// also between the last look at the name and the rename: whatever it wins, a backup reported
// as made is a whole database at the destination, and the file it links to is never written.
TEST_F(FilesTest, BackupRacedForItsTemporaryFileIsNeverReportedWhenNotMade) {
    create_patient("Ana", "Pérez");
    const fs::path copias = root() / "copias";
    fs::create_directories(copias);
    const fs::path decoy = root() / "otro.txt";
    std::ofstream(decoy) << "another file";
    ASSERT_EQ(chmod(decoy.c_str(), 0600), 0);

    std::atomic<bool> racing = true;
    std::thread swapper([&] {
        const fs::path stand_in = copias / "stand-in";
        std::error_code ignored;
        while (racing) {
            for (const fs::path& temporary : leftovers(copias)) {
                if (fs::is_symlink(temporary, ignored))
                    continue;
                fs::create_symlink(decoy, stand_in, ignored);
                fs::rename(stand_in, temporary, ignored);
            }
        }
    });
    const fs::path destino = copias / "copia.db";
    for (int i = 0; i < 40; ++i) {
        const Reply reply = call("backup_db", {{"destino", destino.string()}});
        if (reply.ok) {
            EXPECT_FALSE(fs::is_symlink(destino)) << i;
            EXPECT_EQ(inspect_copy(destino), (std::pair<std::string, std::int64_t>{"ok", 1})) << i;
        } else {
            EXPECT_EQ(reply.body, "The backup's temporary file was replaced while the copy was "
                                  "written; no backup was made")
                << i;
            // A swap won between the last look and the rename leaves the racer's link at the
            // destination, which the next backup would follow as any link there.
            fs::remove(destino);
        }
    }
    racing = false;
    swapper.join();
    EXPECT_EQ(contents(decoy), "another file");
    EXPECT_EQ(permissions(decoy), 0600u);
}

// The copy reads on a connection of its own: with no pool at all it still makes a whole copy.
TEST_F(FilesTest, BackupUsesNoConnectionOfThePool) {
    create_patient("Ana", "Pérez");
    const fs::path destino = root() / "copia.db";
    const shell::ManagedState no_pool;
    bool ok = false;
    std::string body;
    ASSERT_TRUE(dispatch_command(shell::CommandCall{"backup_db",
                                                    {{"destino", destino.string()}},
                                                    shell::ReplyHandle([&](bool o, std::string b) {
                                                        ok = o;
                                                        body = std::move(b);
                                                    })},
                                 no_pool));
    EXPECT_TRUE(ok) << body;
    EXPECT_EQ(inspect_copy(destino), (std::pair<std::string, std::int64_t>{"ok", 1}));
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
