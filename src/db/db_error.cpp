/*
 * Builds a DbError for each failure kind and words it two ways: display for the page, debug for
 * the start-up report. Only `database` sets a code; the other builders leave it 0, and display
 * shows the code only for Database errors.
 */
#include "db/db_error.h"

#include <string>

namespace vurna::db {

DbError DbError::database(int extended_code, std::string message) {
    return DbError{Kind::Database, extended_code, std::move(message)};
}

DbError DbError::pool_timed_out() {
    return DbError{Kind::PoolTimedOut, 0, "pool timed out while waiting for an open connection"};
}

// The column name is quoted: "age" and "bad value" give: error occurred while decoding column
// "age": bad value.
DbError DbError::column_decode(std::string_view column, std::string_view description) {
    return DbError{Kind::ColumnDecode, 0,
                   "error occurred while decoding column \"" + std::string(column) +
                       "\": " + std::string(description)};
}

DbError DbError::row_not_found() {
    return DbError{Kind::RowNotFound, 0, "the statement returned no row"};
}

std::string DbError::display() const {
    if (kind == Kind::Database)
        return "error returned from database: (code: " + std::to_string(code) + ") " + message;
    return message;
}

std::string DbError::debug() const {
    switch (kind) {
    case Kind::Database:
        return "Database(SqliteError { code: " + std::to_string(code) + ", message: \"" + message +
               "\" })";
    case Kind::PoolTimedOut:
        return "PoolTimedOut";
    case Kind::ColumnDecode:
        return "ColumnDecode(\"" + message + "\")";
    case Kind::Io:
        return "Io(\"" + message + "\")";
    case Kind::RowNotFound:
        return "RowNotFound";
    }
    // Reached only when kind holds a value outside the named kinds, and then gives the bare
    // message.
    return message;
}

} // namespace vurna::db
