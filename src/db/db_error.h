#pragma once

#include <string>

namespace vurna::db {

// A failure of the SQL layer, as a command reports it to the page and start-up reports it
// on the standard error stream. This is the one place that words these texts.
struct DbError {
    enum class Kind {
        Database,     // SQLite returned an error: `code` is its extended result code
        PoolTimedOut, // no connection became free within the pool's wait limit
        ColumnDecode, // a result column could not be read as its field's type
        Io,           // the file or folder could not be used outside SQLite
        RowNotFound,  // a statement that had to give a row gave none
    };

    Kind kind = Kind::Database;
    int code = 0;
    std::string message;

    static DbError database(int extended_code, std::string message);
    static DbError pool_timed_out();
    // `column` is the column's name, `description` what was wrong with its value.
    static DbError column_decode(std::string_view column, std::string_view description);
    static DbError row_not_found();

    // "error returned from database: (code: 787) FOREIGN KEY constraint failed", and so on.
    std::string display() const;
    // The kind, the extended code and the message, for the start-up failure report.
    std::string debug() const;
};

} // namespace vurna::db
