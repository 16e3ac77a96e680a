#include "commands/online_backup.h"

#include "db/busy_wait.h"
#include "db/database_pool.h"
#include "db/db_error.h"
#include "db/held_file.h"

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

// A file descriptor, closed with its owner.
class Descriptor {
public:
    explicit Descriptor(int descriptor) : m_descriptor(descriptor) {}
    Descriptor(Descriptor&& other) noexcept : m_descriptor(std::exchange(other.m_descriptor, -1)) {}
    Descriptor& operator=(Descriptor&&) = delete;
    ~Descriptor() {
        if (m_descriptor >= 0)
            close(m_descriptor);
    }

    int get() const { return m_descriptor; }

private:
    int m_descriptor;
};

db::DbError replaced_error() {
    return db::DbError{db::DbError::Kind::Io, 0,
                       "The backup's temporary file was replaced while the copy was written; no "
                       "backup was made"};
}

// The copy being written: a uniquely named file beside the target, created by this process
// and held open from then on. Anyone who may write the folder may swap its name for a link or
// a file of their own, so the copy is written through the descriptor alone, and the name is
// used only after checking that it still names this very file. It is created with 0666 less
// the umask (and the folder's default ACL), as a plain copy creates its file, and removed
// again unless it was renamed into place.
class TemporaryFile {
public:
    static Result<TemporaryFile, db::DbError> create_beside(const fs::path& target) {
        // Opened once: every later name is looked up in this same folder.
        Descriptor folder(open(folder_of(target).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
        if (folder.get() < 0)
            return Failure{os_error(errno)};
        static constexpr std::string_view LETTERS =
            "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
        std::random_device random;
        std::uniform_int_distribution<std::size_t> pick(0, LETTERS.size() - 1);
        for (int attempt = 0; attempt < 100; ++attempt) {
            std::string name = ".vurna-backup-";
            for (int i = 0; i < 8; ++i)
                name += LETTERS[pick(random)];
            Descriptor file(openat(folder.get(), name.c_str(),
                                   O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
            struct stat status {};
            if (file.get() >= 0 && fstat(file.get(), &status) == 0)
                return TemporaryFile(std::move(folder), std::move(file), std::move(name), status);
            if (file.get() >= 0) {
                const int error = errno;
                unlinkat(folder.get(), name.c_str(), 0);
                return Failure{os_error(error)};
            }
            if (errno != EEXIST)
                return Failure{os_error(errno)};
        }
        return Failure{os_error(EEXIST)};
    }

    TemporaryFile(TemporaryFile&& other) noexcept
        : m_folder(std::move(other.m_folder)), m_file(std::move(other.m_file)),
          m_name(std::exchange(other.m_name, {})), m_device(other.m_device),
          m_inode(other.m_inode) {}
    TemporaryFile& operator=(TemporaryFile&&) = delete;
    // What was swapped in under the name is not this process's to remove.
    ~TemporaryFile() {
        if (!m_name.empty() && names_this_file(m_name))
            unlinkat(m_folder.get(), m_name.c_str(), 0);
    }

    int descriptor() const { return m_file.get(); }

    // Gives the file its permission bits when `mode` holds some, then makes its contents
    // durable.
    Result<void, db::DbError> finish(std::optional<mode_t> mode) const {
        if ((mode && fchmod(m_file.get(), *mode) != 0) || fsync(m_file.get()) != 0)
            return Failure{os_error(errno)};
        return {};
    }

    // Renames the file over `target_name` in its folder, and then makes the new name durable.
    // Between the last check and the rename, which goes by name, the name can still be
    // swapped; what is then renamed into place is seen afterwards and reported as a failure.
    Result<void, db::DbError> rename_over(const std::string& target_name) {
        if (!names_this_file(m_name))
            return Failure{replaced_error()};
        if (renameat(m_folder.get(), m_name.c_str(), m_folder.get(), target_name.c_str()) != 0)
            return Failure{os_error(errno)};
        m_name.clear();
        if (!names_this_file(target_name))
            return Failure{replaced_error()};
        // The copy is complete even if this fails.
        const Descriptor folder(openat(m_folder.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (folder.get() >= 0)
            fsync(folder.get());
        return {};
    }

private:
    TemporaryFile(Descriptor folder, Descriptor file, std::string name, const struct stat& status)
        : m_folder(std::move(folder)), m_file(std::move(file)), m_name(std::move(name)),
          m_device(status.st_dev), m_inode(status.st_ino) {}

    // Whether `name` in the folder is this very file, not a link or another file.
    bool names_this_file(const std::string& name) const {
        struct stat status {};
        return fstatat(m_folder.get(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 &&
               status.st_dev == m_device && status.st_ino == m_inode;
    }

    Descriptor m_folder;
    Descriptor m_file;
    std::string m_name; // empty once renamed
    dev_t m_device;
    ino_t m_inode;
};

struct ConnectionCloser {
    void operator()(sqlite3* connection) const { sqlite3_close_v2(connection); }
};
using Connection = std::unique_ptr<sqlite3, ConnectionCloser>;

// The connection that an opening call set, even when it failed, with its failure worded.
Result<Connection, db::DbError> opened(int code, sqlite3* handle) {
    Connection connection(handle);
    if (code != SQLITE_OK)
        return Failure{connection ? sqlite_error(connection.get())
                                  : db::DbError::database(code, sqlite3_errstr(code))};
    sqlite3_extended_result_codes(connection.get(), 1);
    return connection;
}

// No SQLITE_OPEN_URI: "%" or "?" in a path name that very file. No SQLITE_OPEN_CREATE: the
// file exists already.
Result<Connection, db::DbError> open_database(const std::string& path) {
    sqlite3* handle = nullptr;
    const int code = sqlite3_open_v2(
        path.c_str(), &handle,
        SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_PRIVATECACHE, nullptr);
    return opened(code, handle);
}

// Copies every page of the database at `live` into the empty file open at `target` in one
// step, under one read lock of the live file. The source connection waits for a writer's lock
// as the pool's connections do.
Result<void, db::DbError> copy_pages(const fs::path& live, int target_descriptor) {
    db::BusyWait busy_wait(db::PoolOptions{}.busy_timeout);
    auto source = open_database(live.native());
    if (!source)
        return Failure{std::move(source).error()};
    busy_wait.install(source.value().get());
    sqlite3* handle = nullptr;
    const int code = db::open_held_file(target_descriptor, &handle);
    auto target = opened(code, handle);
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
    if (auto copied = copy_pages(live, temporary.value().descriptor()); !copied)
        return copied;
    if (auto finished = temporary.value().finish(mode.value()); !finished)
        return finished;
    return temporary.value().rename_over(target.filename());
}

} // namespace

Result<void> write_online_backup(const fs::path& live, const fs::path& destination) {
    auto written = backup(live, destination);
    if (!written)
        return fail(written.error().display());
    return {};
}

} // namespace vurna::commands
