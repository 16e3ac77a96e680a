#pragma once

#include "result.h"

#include <filesystem>

namespace vurna::commands {

// Writes a complete copy of the database file `live` to `destination` through SQLite's online
// backup, read on a connection of its own under SQLite's read lock, so the copy holds every
// committed record and never half of a transaction, and the pool's connections stay free for
// the record commands. The copy is written to a temporary file beside the destination, synced,
// then renamed over it: a failed backup leaves an earlier file at `destination` as it was.
// The temporary file is written only through the descriptor that created it; when its name no
// longer names that file (another process swapped it), the backup fails with "The backup's
// temporary file was replaced while the copy was written; no backup was made".
// The destination is treated as a plain copy treats it: symbolic links are followed to the
// file they name, which is the one replaced; an existing file must be writable and keeps its
// permissions; a new one gets 0666 less the umask.
// Fails with the operating system's text, "{message} (os error {errno})", or SQLite's display
// text when SQLite failed without an operating-system error.
Result<void> write_online_backup(const std::filesystem::path& live,
                                 const std::filesystem::path& destination);

} // namespace vurna::commands
