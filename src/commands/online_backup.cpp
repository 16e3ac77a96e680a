#include "commands/online_backup.h"

#include "db/busy_wait.h"
#include "db/database_pool.h"
#include "db/db_error.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <random>
#include <sqlite3.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace vurna::commands {

namespace {

namespace fs = std::filesystem;

db::DbError os_error(int error) {
    return db::DbError{db::DbError::Kind::Io, error,
                       std::string(std::strerror(error)) + " (os error " + std::to_string(error) +
                           ")"};
}

// SQLite's failure on `connection`, worded as the operating system's error when one caused it.
db::DbError sqlite_error(sqlite3* connection) {
    if (const int system_error = sqlite3_system_errno(connection); system_error != 0)
        return os_error(system_error);
    // SQLite keeps no system error for a full disk; the copy failed for want of space.
    if (sqlite3_errcode(connection) == SQLITE_FULL)
        return os_error(ENOSPC);
    return db::DbError::database(sqlite3_extended_errcode(connection), sqlite3_errmsg(connection));
}

// The folder a file is made in: its parent, or the current folder for a bare name.
fs::path folder_of(const fs::path& file) {
    fs::path folder = file.parent_path();
    return folder.empty() ? fs::path(".") : folder;
}

// The file that `path` names once its symbolic links are followed, as opening it for writing
// would follow them, also when the last link points at no file yet.
Result<fs::path, db::DbError> follow_links(fs::path path) {
    // The kernel's own limit on links followed in one lookup.
    constexpr int MAX_LINKS = 40;
    for (int followed = 0; followed <= MAX_LINKS; ++followed) {
        struct stat status {};
        if (lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode))
            return path; // a lookup that fails here fails again, reported, where the file is used
        std::error_code error;
        const fs::path target = fs::read_symlink(path, error);
        if (error)
            return Failure{os_error(error.value())};
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    return Failure{os_error(ELOOP)};
}

// The permission bits of the file at `target`, or none when there is no file yet. A copy
// writes into an existing file, so the process must be allowed to write it; the rename alone
// would need only the folder's write right.
Result<std::optional<mode_t>, db::DbError> existing_file_mode(const fs::path& target) {
    struct stat status {};
    if (stat(target.c_str(), &status) != 0) {
        if (errno == ENOENT)
            return std::optional<mode_t>();
        return Failure{os_error(errno)};
    }
    if (S_ISDIR(status.st_mode))
        return Failure{os_error(EISDIR)};
    if (faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
        return Failure{os_error(errno)};
    return std::optional<mode_t>(status.st_mode & 0777);
}

// A uniquely named file beside the target, removed again unless it was kept. It is created
// with 0666 less the umask (and the folder's default ACL), as a plain copy creates its file.
class TemporaryFile {
public:
    static Result<TemporaryFile, db::DbError> create_beside(const fs::path& target) {
        static constexpr std::string_view LETTERS =
            "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
        std::random_device random;
        std::uniform_int_distribution<std::size_t> pick(0, LETTERS.size() - 1);
        for (int attempt = 0; attempt < 100; ++attempt) {
            std::string name = (folder_of(target) / ".vurna-backup-").native();
            for (int i = 0; i < 8; ++i)
                name += LETTERS[pick(random)];
            const int descriptor =
                open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (descriptor >= 0) {
                close(descriptor);
                return TemporaryFile(std::move(name));
            }
            if (errno != EEXIST)
                return Failure{os_error(errno)};
        }
        return Failure{os_error(EEXIST)};
    }

    TemporaryFile(TemporaryFile&& other) noexcept : m_path(std::exchange(other.m_path, {})) {}
    TemporaryFile& operator=(TemporaryFile&&) = delete;
    ~TemporaryFile() {
        if (!m_path.empty())
            unlink(m_path.c_str());
    }

    const std::string& path() const { return m_path; }
    void keep() { m_path.clear(); }

private:
    explicit TemporaryFile(std::string path) : m_path(std::move(path)) {}

    std::string m_path;
};

struct ConnectionCloser {
    void operator()(sqlite3* connection) const { sqlite3_close_v2(connection); }
};
using Connection = std::unique_ptr<sqlite3, ConnectionCloser>;

// No SQLITE_OPEN_URI: "%" or "?" in a path name that very file. No SQLITE_OPEN_CREATE: both
// files exist already.
Result<Connection, db::DbError> open_database(const std::string& path) {
    sqlite3* opened = nullptr;
    const int code = sqlite3_open_v2(
        path.c_str(), &opened,
        SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_PRIVATECACHE, nullptr);
    Connection connection(opened);
    if (code != SQLITE_OK)
        return Failure{connection ? sqlite_error(connection.get())
                                  : db::DbError::database(code, sqlite3_errstr(code))};
    sqlite3_extended_result_codes(connection.get(), 1);
    return connection;
}

// Copies every page of the database at `live` into the empty file at `target_path` in one
// step, under one read lock of the live file. The source connection waits for a writer's lock
// as the pool's connections do.
Result<void, db::DbError> copy_pages(const fs::path& live, const std::string& target_path) {
    db::BusyWait busy_wait(db::PoolOptions{}.busy_timeout);
    auto source = open_database(live.native());
    if (!source)
        return Failure{std::move(source).error()};
    busy_wait.install(source.value().get());
    auto target = open_database(target_path);
    if (!target)
        return Failure{std::move(target).error()};

    sqlite3_backup* backup =
        sqlite3_backup_init(target.value().get(), "main", source.value().get(), "main");
    if (backup == nullptr)
        return Failure{sqlite_error(target.value().get())};
    const int step_code = sqlite3_backup_step(backup, -1);
    sqlite3_backup_finish(backup);
    // sqlite3_backup_finish leaves a failed step's error on the target's connection.
    if (step_code != SQLITE_DONE)
        return Failure{sqlite_error(target.value().get())};
    return {};
}

// Gives the file its permission bits when `mode` holds some, then makes its contents durable.
Result<void, db::DbError> finish_file(const char* path, std::optional<mode_t> mode) {
    const int descriptor = open(path, O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return Failure{os_error(errno)};
    const bool done = (!mode || fchmod(descriptor, *mode) == 0) && fsync(descriptor) == 0;
    const int error = errno;
    close(descriptor);
    if (!done)
        return Failure{os_error(error)};
    return {};
}

Result<void, db::DbError> backup(const fs::path& live, const fs::path& destination) {
    auto followed = follow_links(destination);
    if (!followed)
        return Failure{std::move(followed).error()};
    const fs::path& target = followed.value();
    // Renaming over the live file would leave the open connections writing to a removed file.
    std::error_code ignored;
    if (fs::equivalent(target, live, ignored))
        return Failure{os_error(EBUSY)};
    auto mode = existing_file_mode(target);
    if (!mode)
        return Failure{std::move(mode).error()};

    auto temporary = TemporaryFile::create_beside(target);
    if (!temporary)
        return Failure{std::move(temporary).error()};
    const std::string& temporary_path = temporary.value().path();
    if (auto copied = copy_pages(live, temporary_path); !copied)
        return copied;
    if (auto finished = finish_file(temporary_path.c_str(), mode.value()); !finished)
        return finished;
    if (std::rename(temporary_path.c_str(), target.c_str()) != 0)
        return Failure{os_error(errno)};
    temporary.value().keep();
    // Makes the new name itself durable; the copy is complete even if this fails.
    const int folder = open(folder_of(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        fsync(folder);
        close(folder);
    }
    return {};
}

} // namespace

Result<void> write_online_backup(const fs::path& live, const fs::path& destination) {
    auto written = backup(live, destination);
    if (!written)
        return fail(written.error().display());
    return {};
}

} // namespace vurna::commands
