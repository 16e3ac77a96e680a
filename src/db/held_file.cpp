#include "db/held_file.h"

#include <cerrno>
#include <cstring>
#include <sqlite3.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace vurna::db {

namespace {

constexpr const char* VFS_NAME = "vurna-held-file";

// The operating system's error of the last failed file call on this thread, which SQLite asks
// for (sqlite3_system_errno) after a call that failed.
thread_local int last_error = 0;

int failed(int code) {
    last_error = errno;
    return code;
}

struct HeldFile {
    sqlite3_file base; // first, so that SQLite's sqlite3_file* is a HeldFile*
    int descriptor;
};

int descriptor_of(sqlite3_file* file) {
    return reinterpret_cast<HeldFile*>(file)->descriptor;
}

// The descriptor is the caller's: closing the file leaves it open.
int close_file(sqlite3_file*) {
    return SQLITE_OK;
}

// Reads or writes, with pread or pwrite, `amount` bytes at `offset`, resuming after partial
// transfers and interruptions; answers the bytes moved, fewer when the file ends first, or -1
// with errno set.
template <class Bytes, class Transfer>
int transfer(Transfer call, sqlite3_file* file, Bytes* bytes, int amount, sqlite3_int64 offset) {
    int done = 0;
    while (done < amount) {
        const ssize_t moved = call(descriptor_of(file), bytes + done,
                                   static_cast<std::size_t>(amount - done), offset + done);
        if (moved < 0 && errno == EINTR)
            continue;
        if (moved < 0)
            return -1;
        if (moved == 0)
            break;
        done += static_cast<int>(moved);
    }
    return done;
}

int read_file(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
    auto* bytes = static_cast<char*>(buffer);
    const int done = transfer(pread, file, bytes, amount, offset);
    if (done < 0)
        return failed(SQLITE_IOERR_READ);
    if (done == amount)
        return SQLITE_OK;
    // SQLite reads past the end of a file it is growing and expects zeros there.
    std::memset(bytes + done, 0, static_cast<std::size_t>(amount - done));
    return SQLITE_IOERR_SHORT_READ;
}

int write_file(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset) {
    const int done = transfer(pwrite, file, static_cast<const char*>(buffer), amount, offset);
    if (done < 0)
        return failed(errno == ENOSPC ? SQLITE_FULL : SQLITE_IOERR_WRITE);
    // A write that stops short has run out of room.
    return done == amount ? SQLITE_OK : SQLITE_FULL;
}

int truncate_file(sqlite3_file* file, sqlite3_int64 size) {
    return ftruncate(descriptor_of(file), size) == 0 ? SQLITE_OK : failed(SQLITE_IOERR_TRUNCATE);
}

int sync_file(sqlite3_file* file, int) {
    return fsync(descriptor_of(file)) == 0 ? SQLITE_OK : failed(SQLITE_IOERR_FSYNC);
}

int file_size(sqlite3_file* file, sqlite3_int64* size) {
    struct stat status {};
    if (fstat(descriptor_of(file), &status) != 0)
        return failed(SQLITE_IOERR_FSTAT);
    *size = status.st_size;
    return SQLITE_OK;
}

// The file is this process's own, unnamed to other connections: there is nobody to lock out.
int lock_file(sqlite3_file*, int) {
    return SQLITE_OK;
}

int check_reserved_lock(sqlite3_file*, int* reserved) {
    *reserved = 0;
    return SQLITE_OK;
}

int file_control(sqlite3_file*, int, void*) {
    return SQLITE_NOTFOUND;
}

int sector_size(sqlite3_file*) {
    return 4096;
}

int device_characteristics(sqlite3_file*) {
    return 0;
}

// Version 1: no shared memory and no memory mapping, which a file without a journal or WAL
// never needs.
constexpr sqlite3_io_methods FILE_METHODS = [] {
    sqlite3_io_methods methods{};
    methods.iVersion = 1;
    methods.xClose = close_file;
    methods.xRead = read_file;
    methods.xWrite = write_file;
    methods.xTruncate = truncate_file;
    methods.xSync = sync_file;
    methods.xFileSize = file_size;
    methods.xLock = lock_file;
    methods.xUnlock = lock_file;
    methods.xCheckReservedLock = check_reserved_lock;
    methods.xFileControl = file_control;
    methods.xSectorSize = sector_size;
    methods.xDeviceCharacteristics = device_characteristics;
    return methods;
}();

sqlite3_vfs* default_vfs(sqlite3_vfs* vfs) {
    return static_cast<sqlite3_vfs*>(vfs->pAppData);
}

// Only the database itself is opened, on the descriptor named in its URI; a journal or any
// other file SQLite might ask for would be a file opened by name, and is refused.
int open_file(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* out_flags) {
    file->pMethods = nullptr;
    last_error = 0; // no operating-system call of this file has failed yet
    const sqlite3_int64 descriptor =
        name == nullptr ? -1 : sqlite3_uri_int64(name, "descriptor", -1);
    if ((flags & SQLITE_OPEN_MAIN_DB) == 0 || descriptor < 0)
        return SQLITE_CANTOPEN;
    reinterpret_cast<HeldFile*>(file)->descriptor = static_cast<int>(descriptor);
    file->pMethods = &FILE_METHODS;
    if (out_flags != nullptr)
        *out_flags = flags;
    return SQLITE_OK;
}

int delete_file(sqlite3_vfs*, const char*, int) {
    return SQLITE_IOERR_DELETE;
}

// No journal or other file beside the database exists for this file system.
int access_file(sqlite3_vfs*, const char*, int, int* result) {
    *result = 0;
    return SQLITE_OK;
}

int full_pathname(sqlite3_vfs*, const char* name, int size, char* out) {
    sqlite3_snprintf(size, out, "%s", name);
    return SQLITE_OK;
}

void* dl_open(sqlite3_vfs* vfs, const char* name) {
    return default_vfs(vfs)->xDlOpen(default_vfs(vfs), name);
}

void dl_error(sqlite3_vfs* vfs, int size, char* message) {
    default_vfs(vfs)->xDlError(default_vfs(vfs), size, message);
}

void (*dl_sym(sqlite3_vfs* vfs, void* library, const char* symbol))() {
    return default_vfs(vfs)->xDlSym(default_vfs(vfs), library, symbol);
}

void dl_close(sqlite3_vfs* vfs, void* library) {
    default_vfs(vfs)->xDlClose(default_vfs(vfs), library);
}

int randomness(sqlite3_vfs* vfs, int size, char* out) {
    return default_vfs(vfs)->xRandomness(default_vfs(vfs), size, out);
}

int sleep_for(sqlite3_vfs* vfs, int microseconds) {
    return default_vfs(vfs)->xSleep(default_vfs(vfs), microseconds);
}

int current_time(sqlite3_vfs* vfs, double* julian_day) {
    return default_vfs(vfs)->xCurrentTime(default_vfs(vfs), julian_day);
}

int get_last_error(sqlite3_vfs*, int, char*) {
    return last_error;
}

// Registers the file system once, beside (not in place of) the default one.
int register_vfs() {
    static sqlite3_vfs vfs = [] {
        sqlite3_vfs made{};
        made.iVersion = 1;
        made.szOsFile = sizeof(HeldFile);
        made.mxPathname = 512;
        made.zName = VFS_NAME;
        made.pAppData = sqlite3_vfs_find(nullptr);
        made.xOpen = open_file;
        made.xDelete = delete_file;
        made.xAccess = access_file;
        made.xFullPathname = full_pathname;
        made.xDlOpen = dl_open;
        made.xDlError = dl_error;
        made.xDlSym = dl_sym;
        made.xDlClose = dl_close;
        made.xRandomness = randomness;
        made.xSleep = sleep_for;
        made.xCurrentTime = current_time;
        made.xGetLastError = get_last_error;
        return made;
    }();
    static const int registered = sqlite3_vfs_register(&vfs, 0);
    return registered;
}

} // namespace

int open_held_file(int descriptor, sqlite3** connection) {
    *connection = nullptr;
    if (const int code = register_vfs(); code != SQLITE_OK)
        return code;
    const std::string uri = "file:held-file?descriptor=" + std::to_string(descriptor);
    const int code = sqlite3_open_v2(uri.c_str(), connection,
                                     SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX |
                                         SQLITE_OPEN_PRIVATECACHE,
                                     VFS_NAME);
    if (code != SQLITE_OK)
        return code;
    sqlite3_extended_result_codes(*connection, 1);
    return sqlite3_exec(*connection, "PRAGMA journal_mode = OFF", nullptr, nullptr, nullptr);
}

} // namespace vurna::db
