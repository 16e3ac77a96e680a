#pragma once

#include "db/database_pool.h"
#include "result.h"

#include <filesystem>

namespace vurna::commands {

// Writes a complete copy of the live database to `destination` through SQLite's online
// backup, read from one of the pool's connections under SQLite's read lock, so the copy holds
// every committed record and never half of a transaction. The copy is written to a temporary
// file beside `destination`, synced, then renamed over it: a failed backup leaves an earlier
// file at `destination` as it was. `live` is the database file, only to refuse copying onto it.
// Fails with the operating system's text, "{message} (os error {errno})", or SQLite's display
// text when SQLite failed without an operating-system error.
Result<void> write_online_backup(const db::DatabasePool& pool, const std::filesystem::path& live,
                                 const std::filesystem::path& destination);

} // namespace vurna::commands
