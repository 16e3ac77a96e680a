#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

struct sqlite3_stmt;

namespace vurna::db {

// SQLite's storage class of one stored value.
enum class SqlType { Null, Integer, Real, Text, Blob };

// A read-only view of the current result row of a running statement. It is valid only
// inside the row callback that receives it.
class Row {
public:
    explicit Row(sqlite3_stmt* statement) : m_statement(statement) {}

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
};

} // namespace vurna::db
