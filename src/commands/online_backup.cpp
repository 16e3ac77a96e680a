#include "commands/online_backup.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sqlite3.h>
#include <string>
#include <unistd.h>
#include <utility>

namespace vurna::commands {

namespace {

namespace fs = std::filesystem;

std::string os_error_text(int error) {
    return std::string(std::strerror(error)) + " (os error " + std::to_string(error) + ")";
}

db::DbError os_error(int error) {
    return db::DbError{db::DbError::Kind::Io, error, os_error_text(error)};
}

// SQLite's failure on `connection`, worded as the operating system's error when one caused it.
db::DbError sqlite_error(sqlite3* connection) {
    if (const int system_error = sqlite3_system_errno(connection); system_error != 0)
        return os_error(system_error);
    return db::DbError::database(sqlite3_extended_errcode(connection), sqlite3_errmsg(connection));
}

// A uniquely named file beside the destination, removed again unless it was kept.
class TemporaryFile {
public:
    static Result<TemporaryFile, db::DbError> create_beside(const fs::path& destination) {
        fs::path folder = destination.parent_path();
        if (folder.empty())
            folder = ".";
        std::string name = (folder / ".vurna-backup-XXXXXX").native();
        const int descriptor = mkstemp(name.data());
        if (descriptor < 0)
            return Failure{os_error(errno)};
        close(descriptor);
        return TemporaryFile(std::move(name));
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

// Copies every page of `source` into the empty database at `target_path` in one step, under
// one read lock of the source.
Result<void, db::DbError> copy_pages(sqlite3* source, const std::string& target_path) {
    sqlite3* opened = nullptr;
    const int open_code = sqlite3_open_v2(target_path.c_str(), &opened,
                                          SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    Connection target(opened);
    if (open_code != SQLITE_OK)
        return Failure{target ? sqlite_error(target.get())
                              : db::DbError::database(open_code, sqlite3_errstr(open_code))};
    sqlite3_backup* backup = sqlite3_backup_init(target.get(), "main", source, "main");
    if (backup == nullptr)
        return Failure{sqlite_error(target.get())};
    const int step_code = sqlite3_backup_step(backup, -1);
    sqlite3_backup_finish(backup);
    if (step_code != SQLITE_DONE)
        return Failure{sqlite_error(target.get())};
    target.reset();
    return {};
}

Result<void, db::DbError> sync_file(const char* path, int flags) {
    const int descriptor = open(path, flags | O_CLOEXEC);
    if (descriptor < 0)
        return Failure{os_error(errno)};
    const int synced = fsync(descriptor);
    const int sync_error = errno;
    close(descriptor);
    if (synced != 0)
        return Failure{os_error(sync_error)};
    return {};
}

Result<void, db::DbError> backup(const db::DatabasePool& pool, const fs::path& live,
                                 const fs::path& destination) {
    // Renaming over the live file would leave the open connections writing to a removed file.
    std::error_code ignored;
    if (fs::equivalent(destination, live, ignored))
        return Failure{os_error(EBUSY)};

    auto temporary = TemporaryFile::create_beside(destination);
    if (!temporary)
        return Failure{std::move(temporary).error()};
    const std::string& temporary_path = temporary.value().path();

    auto copied =
        pool.with_connection([&](sqlite3* source) { return copy_pages(source, temporary_path); });
    if (!copied)
        return copied;
    if (auto synced = sync_file(temporary_path.c_str(), O_RDONLY); !synced)
        return synced;
    if (std::rename(temporary_path.c_str(), destination.c_str()) != 0)
        return Failure{os_error(errno)};
    temporary.value().keep();
    // Makes the new name itself durable; the copy is complete even if this fails.
    fs::path folder = destination.parent_path();
    sync_file(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    return {};
}

} // namespace

Result<void> write_online_backup(const db::DatabasePool& pool, const fs::path& live,
                                 const fs::path& destination) {
    auto written = backup(pool, live, destination);
    if (!written)
        return fail(written.error().display());
    return {};
}

} // namespace vurna::commands
