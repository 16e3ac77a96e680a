/*
 * Wraps one SQLite connection for the floor measurement. The constructor opens and configures it,
 * and prepare keeps every statement it returns so the destructor can finalize them before closing.
 * run binds, steps and reads a statement, adding what it reads to a running checksum.
 */
#include "bench/floor_connection.h"

#include <sqlite3.h>
#include <stdexcept>
#include <string>

namespace vurna::bench {

FloorConnection::FloorConnection(const std::filesystem::path& file) {
    constexpr int flags =
        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_PRIVATECACHE;
    if (sqlite3_open_v2(file.c_str(), &m_handle, flags, nullptr) != SQLITE_OK)
        throw std::runtime_error("floor: cannot open " + file.string());
    sqlite3_extended_result_codes(m_handle, 1);
    sqlite3_busy_timeout(m_handle, 5000);
    sqlite3_exec(m_handle, "PRAGMA foreign_keys = ON", nullptr, nullptr, nullptr);
}

FloorConnection::~FloorConnection() {
    for (sqlite3_stmt* statement : m_statements)
        sqlite3_finalize(statement);
    sqlite3_close_v2(m_handle);
}

// Passes the length, so `sql` need not be NUL-terminated. Each call prepares and keeps a new
// statement, so preparing the same text again adds another entry to m_statements.
sqlite3_stmt* FloorConnection::prepare(std::string_view sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(m_handle, sql.data(), static_cast<int>(sql.size()), &statement,
                           nullptr) != SQLITE_OK)
        throw std::runtime_error(std::string("floor: ") + sqlite3_errmsg(m_handle));
    m_statements.push_back(statement);
    return statement;
}

std::size_t FloorConnection::run(sqlite3_stmt* statement, const std::vector<db::SqlValue>& values) {
    int index = 0;
    for (const auto& value : values) {
        ++index;
        // Parameters are numbered from 1 in the order of `values`; std::monostate and any other
        // alternative bind NULL. SQLITE_STATIC does not copy the text, which holds because
        // `values` is borrowed for the whole call and the bindings are cleared before returning.
        if (const auto* number = std::get_if<std::int64_t>(&value))
            sqlite3_bind_int64(statement, index, *number);
        else if (const auto* real = std::get_if<double>(&value))
            sqlite3_bind_double(statement, index, *real);
        else if (const auto* text = std::get_if<std::string>(&value))
            sqlite3_bind_text64(statement, index, text->data(), text->size(), SQLITE_STATIC,
                                SQLITE_UTF8);
        else
            sqlite3_bind_null(statement, index);
    }
    std::size_t rows = 0;
    int stepped = SQLITE_ROW;
    while ((stepped = sqlite3_step(statement)) == SQLITE_ROW) {
        ++rows;
        const int columns = sqlite3_column_count(statement);
        for (int column = 0; column < columns; ++column) {
            switch (sqlite3_column_type(statement, column)) {
            case SQLITE_INTEGER:
                // Integers and doubles are added as 64-bit unsigned numbers and wrap around. Text
                // adds its first byte and its length, so "ana" adds 97 plus 3 and an empty text
                // adds 0.
                m_checksum += static_cast<std::uint64_t>(sqlite3_column_int64(statement, column));
                break;
            case SQLITE_FLOAT:
                m_checksum += static_cast<std::uint64_t>(sqlite3_column_double(statement, column));
                break;
            case SQLITE_TEXT:
                m_checksum += *sqlite3_column_text(statement, column);
                m_checksum += static_cast<std::uint64_t>(sqlite3_column_bytes(statement, column));
                break;
            default:
                break;
            }
        }
    }
    // Reset and clear happen before the error check, so the statement can be run again after a
    // failure.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (stepped != SQLITE_DONE)
        throw std::runtime_error(std::string("floor: ") + sqlite3_errmsg(m_handle));
    return rows;
}

} // namespace vurna::bench
