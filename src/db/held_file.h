#pragma once

struct sqlite3;

namespace vurna::db {

// Opens `*connection` on the database in the regular file open for reading and writing at
// `descriptor`, and answers SQLite's result code; as with sqlite3_open_v2, the connection is
// set, and must be closed, even when opening failed. SQLite then uses that very file, through
// the descriptor alone, and opens no file by name: a file swapped in under the same name is
// never written. It keeps no journal, so a failed write leaves the file half written: this is
// for a file that is made whole or thrown away, such as a copy being written. The descriptor
// stays the caller's and must stay open while the connection is.
int open_held_file(int descriptor, sqlite3** connection);

} // namespace vurna::db
