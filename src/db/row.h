#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

struct sqlite3_stmt;

namespace vurna::db {

// SQLite's storage class of one stored value.
enum class SqlType { Null, Integer, Real, Text, Blob };

// The result column names of a statement, looked up once per run rather than once per
// field of every row. Valid while the statement runs.
class ColumnNames {
public:
    explicit ColumnNames(sqlite3_stmt* statement);
    std::span<const std::string_view> names() const { return m_names; }

private:
    std::vector<std::string_view> m_names;
};

// A read-only view of the current result row of a running statement. It is valid only
// inside the row callback that receives it.
class Row {
public:
    explicit Row(sqlite3_stmt* statement) : m_statement(statement) {}
    Row(sqlite3_stmt* statement, const ColumnNames& names)
        : m_statement(statement), m_names(names.names()) {}

    int column_count() const;
    std::string_view column_name(int column) const;
    // The index of the first result column with exactly this name, if any.
    std::optional<int> find_column(std::string_view name) const;

    SqlType type(int column) const;
    std::int64_t integer(int column) const;
    double real(int column) const;
    // The stored bytes of a TEXT value, unchecked; empty for NULL.
    std::string_view text(int column) const;

private:
    sqlite3_stmt* m_statement;
    std::span<const std::string_view> m_names; // empty: asked of SQLite each time
    // Readers ask for the columns mostly in select order, so the column after the last one
    // found is tried first.
    mutable int m_next_guess = 0;
};

} // namespace vurna::db
