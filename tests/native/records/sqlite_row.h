/*
 * Wraps an in-memory SQLite connection so tests can set up tables with execute and then turn a
 * query's first row into text through a RowWriter. The connection and each prepared statement are
 * owned by unique_ptrs with custom deleters, so the statement is finalized before write_first_row
 * returns and the connection closes with the object. Setup failures, such as SQL errors or a query
 * that yields no row, throw std::runtime_error; only the writer's own failure comes back as a
 * DbError.
 */
#pragma once

#include "db/db_error.h"
#include "db/row.h"
#include "records/row_writer.h"
#include "result.h"

#include <memory>
#include <sqlite3.h>
#include <stdexcept>
#include <string>

namespace vurna::records::testing {

// An in-memory database whose statements hand their first row to a row writer.
class MemoryDatabase {
public:
    MemoryDatabase() {
        sqlite3* handle = nullptr;
        if (sqlite3_open(":memory:", &handle) != SQLITE_OK)
            throw std::runtime_error("cannot open an in-memory database");
        m_handle.reset(handle);
    }

    void execute(const std::string& sql) {
        if (sqlite3_exec(m_handle.get(), sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(m_handle.get()));
    }

    // Runs `sql` and writes its first row with `write_row`: the JSON text, or the error.
    Result<std::string, db::DbError> write_first_row(const std::string& sql, RowWriter write_row) {
        sqlite3_stmt* raw = nullptr;
        if (sqlite3_prepare_v2(m_handle.get(), sql.c_str(), -1, &raw, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(m_handle.get()));
        // Taking ownership right after a successful prepare finalizes the statement on every later
        // exit, including the throw when no row comes back.
        const std::unique_ptr<sqlite3_stmt, StatementDeleter> statement(raw);
        if (sqlite3_step(raw) != SQLITE_ROW)
            throw std::runtime_error("the statement gave no row");
        std::string out;
        auto written = write_row(out, db::Row(raw));
        if (!written)
            return Failure{std::move(written).error()};
        return out;
    }

private:
    struct Closer {
        void operator()(sqlite3* handle) const { sqlite3_close(handle); }
    };
    struct StatementDeleter {
        void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
    };
    std::unique_ptr<sqlite3, Closer> m_handle;
};

} // namespace vurna::records::testing
