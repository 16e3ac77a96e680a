#pragma once

#include "db/db_error.h"
#include "db/row.h"
#include "db/sql_value.h"
#include "result.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

struct sqlite3;

namespace vurna::db {

// Takes one result row while its statement runs, or fails with the error that ends the run.
using RowVisitor = std::function<Result<void, DbError>(const Row&)>;

struct PoolOptions {
    std::filesystem::path file;
    std::size_t max_connections = 5;
    std::chrono::milliseconds acquire_timeout = std::chrono::seconds(30);
    std::chrono::milliseconds idle_timeout = std::chrono::seconds(600);
    std::chrono::milliseconds max_lifetime = std::chrono::seconds(1800);
    std::chrono::milliseconds busy_timeout = std::chrono::milliseconds(5000);
    std::size_t statement_cache_size = 100;
};

// What `execute_statement` reports.
struct ExecuteOutcome {
    std::int64_t rows_affected = 0;
    std::int64_t last_insert_id = 0;
};

class PoolState;

// The pool of SQLite connections to the database file. Copies are handles on the same pool
// and every member is safe to call from any thread. Each run borrows one connection for one
// statement and gives it back; statements run in autocommit mode.
class DatabasePool {
public:
    // Creates the pool, opens and checks one connection and keeps it as idle.
    static Result<DatabasePool, DbError> open(PoolOptions options);

    // Gives each result row in order to `on_row`; stops at the first failure and returns it.
    Result<void, DbError> fetch_all_rows(const Query& query, const RowVisitor& on_row) const;
    // Gives the first result row, if any, to `on_row`; true when there was one.
    Result<bool, DbError> fetch_optional_row(const Query& query, const RowVisitor& on_row) const;

    // The first column of the first row as an integer.
    Result<std::int64_t, DbError> fetch_one_scalar(const Query& query) const;
    Result<ExecuteOutcome, DbError> execute_statement(const Query& query) const;
    // Runs several statements separated by semicolons on one connection, in text order,
    // stopping at the first that fails.
    Result<void, DbError> execute_script(std::string_view sql) const;

    // Lends one connection to `use` (for SQLite's online backup, for example).
    Result<void, DbError>
    with_connection(const std::function<Result<void, DbError>(sqlite3*)>& use) const;

    // Connections open or being opened, those idle, and the callers waiting for one.
    std::size_t open_connections() const;
    std::size_t idle_connections() const;
    std::size_t waiting_callers() const;
    // Closes idle connections past the idle or lifetime limit; the maintenance task calls it.
    void close_expired_connections() const;

private:
    explicit DatabasePool(std::shared_ptr<PoolState> state) : m_state(std::move(state)) {}
    std::shared_ptr<PoolState> m_state;
};

} // namespace vurna::db
