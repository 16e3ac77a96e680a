#pragma once

#include "db/db_error.h"
#include "db/fetch.h"
#include "db/row.h"
#include "db/sql_value.h"
#include "result.h"
#include "unique_function.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

struct sqlite3;

namespace vurna::db {

struct PoolOptions {
    std::filesystem::path file;
    std::size_t max_connections = 5;
    std::chrono::milliseconds acquire_timeout = std::chrono::seconds(30);
    std::chrono::milliseconds idle_timeout = std::chrono::seconds(600);
    std::chrono::milliseconds max_lifetime = std::chrono::seconds(1800);
    std::chrono::milliseconds busy_timeout = std::chrono::milliseconds(5000);
    std::size_t statement_cache_size = 100;
};

class Connection;
class ConnectionWorker;
class PoolState;

// A connection lent by the pool. It is used on the connection's own thread, where the work
// that received it runs, and goes back to the pool when the lease ends or is given back.
class Lease {
public:
    Lease(Lease&&) noexcept;
    Lease& operator=(Lease&&) = delete;
    ~Lease();

    Connection& connection();
    // Returns the connection to the pool now; the lease is empty afterwards.
    void give_back();

private:
    friend class PoolState;
    Lease(std::shared_ptr<PoolState> state, std::unique_ptr<ConnectionWorker> worker);

    std::shared_ptr<PoolState> m_state;
    std::unique_ptr<ConnectionWorker> m_worker;
};

// Work for one lent connection. It runs on that connection's thread with the lease, or with
// the error that kept the pool from lending one (no connection free within the wait limit,
// or none could be opened), on the thread that met the error.
using LendWork = UniqueFunction<void(Result<Lease, DbError>)>;

// The pool of SQLite connections to the database file. Copies are handles on the same pool
// and every member is safe to call from any thread. Each connection has a thread of its own
// on which all its statements run, so up to `max_connections` statements run at once
// whoever asks for them. Statements run in autocommit mode.
class DatabasePool {
public:
    // Creates the pool, opens and checks one connection and keeps it as idle.
    static Result<DatabasePool, DbError> open(PoolOptions options);

    // Lends one connection to `work` without waiting: callers are served in arrival order,
    // each within the wait limit.
    void lend(LendWork work) const;

    // The fetch modes (db/fetch.h) on a lent connection; these wait on the calling thread
    // until the statement has run on the connection's thread.
    Result<void, DbError> fetch_all_rows(const Query& query, const RowVisitor& on_row) const;
    Result<bool, DbError> fetch_optional_row(const Query& query, const RowVisitor& on_row) const;
    Result<std::int64_t, DbError> fetch_one_scalar(const Query& query) const;
    Result<ExecuteOutcome, DbError> execute_statement(const Query& query) const;
    Result<void, DbError> execute_script(std::string_view sql) const;

    // Lends one connection to `use` (for SQLite's online backup, for example) and waits.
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
