/*
 * Reads the column names, storage types and values of the current row of a statement that is being
 * stepped. ColumnNames copies the name pointers once into a vector of views. A Row built with it
 * answers the count and the names from that span; otherwise it asks SQLite each time. find_column
 * works through column_count and column_name, so it uses whichever path the Row has, and it tries
 * the remembered next column before a full scan.
 */
#include "db/row.h"

#include <sqlite3.h>

namespace vurna::db {

namespace {

std::string_view sqlite_column_name(sqlite3_stmt* statement, int column) {
    const char* name = sqlite3_column_name(statement, column);
    // A null name from SQLite becomes an empty view, not a view over a null pointer.
    return name ? std::string_view(name) : std::string_view();
}

} // namespace

ColumnNames::ColumnNames(sqlite3_stmt* statement) {
    const int count = sqlite3_column_count(statement);
    m_names.reserve(static_cast<std::size_t>(count));
    for (int column = 0; column < count; ++column)
        m_names.push_back(sqlite_column_name(statement, column));
}

int Row::column_count() const {
    // An empty span means no stored names. A statement with no columns also lands here, and SQLite
    // answers 0.
    if (!m_names.empty())
        return static_cast<int>(m_names.size());
    return sqlite3_column_count(m_statement);
}

std::string_view Row::column_name(int column) const {
    if (!m_names.empty())
        return m_names[static_cast<std::size_t>(column)];
    return sqlite_column_name(m_statement, column);
}

std::optional<int> Row::find_column(std::string_view name) const {
    const int count = column_count();
    // If columns id, name, age are read in order, "id" scans and sets the guess to 1, so "name"
    // then matches at once and moves the guess to 2.
    if (m_next_guess < count && column_name(m_next_guess) == name)
        return m_next_guess++;
    for (int column = 0; column < count; ++column) {
        if (column_name(column) == name) {
            m_next_guess = column + 1;
            return column;
        }
    }
    return std::nullopt;
}

SqlType Row::type(int column) const {
    switch (sqlite3_column_type(m_statement, column)) {
    case SQLITE_INTEGER:
        return SqlType::Integer;
    case SQLITE_FLOAT:
        return SqlType::Real;
    case SQLITE_TEXT:
        return SqlType::Text;
    case SQLITE_BLOB:
        return SqlType::Blob;
    default:
        // SQLITE_NULL, the only storage code left, maps to Null.
        return SqlType::Null;
    }
}

std::int64_t Row::integer(int column) const {
    return sqlite3_column_int64(m_statement, column);
}

double Row::real(int column) const {
    return sqlite3_column_double(m_statement, column);
}

std::string_view Row::text(int column) const {
    const auto* bytes = sqlite3_column_text(m_statement, column);
    if (!bytes)
        return {};
    // Asked after sqlite3_column_text, so the count is of the text form just fetched.
    const auto size = static_cast<std::size_t>(sqlite3_column_bytes(m_statement, column));
    return {reinterpret_cast<const char*>(bytes), size};
}

} // namespace vurna::db
