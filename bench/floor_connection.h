#pragma once

#include "db/sql_value.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace vurna::bench {

// The floor that the commands are measured against: one raw SQLite connection set up like the
// pool's (same open flags, busy wait and foreign keys; SQLite's default journal and
// synchronous modes), with each statement prepared once and reused.
class FloorConnection {
public:
    explicit FloorConnection(const std::filesystem::path& file);
    ~FloorConnection();
    FloorConnection(const FloorConnection&) = delete;
    FloorConnection& operator=(const FloorConnection&) = delete;

    // A statement prepared once; it lives as long as the connection.
    sqlite3_stmt* prepare(std::string_view sql);

    // Binds `values`, steps every row, reads every column by its storage class, resets.
    // Returns the number of rows; throws on an SQLite error.
    std::size_t run(sqlite3_stmt* statement, const std::vector<db::SqlValue>& values);

    // A sum over every value read, so that the reads cannot be optimised away.
    std::uint64_t checksum() const { return m_checksum; }

private:
    sqlite3* m_handle = nullptr;
    std::vector<sqlite3_stmt*> m_statements;
    std::uint64_t m_checksum = 0;
};

} // namespace vurna::bench
