#pragma once

#include "db/busy_wait.h"
#include "db/database_pool.h"

#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace vurna::db {

// One open SQLite connection with its cache of prepared statements. SQLite's own mutexes
// are off: it is used only on its worker's thread (ConnectionWorker).
class Connection {
public:
    // Opens the file and sets the connection up: extended result codes, busy wait,
    // foreign keys on.
    static Result<std::unique_ptr<Connection>, DbError> open(const PoolOptions& options);

    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    sqlite3* handle() const { return m_handle; }

    // The statement prepared from `sql`, from the cache when it was prepared before; the
    // least recently used one is finalized when the cache is full. Only the first statement
    // of `sql` is prepared. The caller resets it after use (StatementReset).
    Result<sqlite3_stmt*, DbError> prepare_cached(std::string_view sql);

    // The last error SQLite reported on this connection.
    DbError last_error() const;

    // The connection still answers a statement and holds no unfinished transaction.
    bool is_healthy();

private:
    Connection(sqlite3* handle, const PoolOptions& options);

    struct CachedStatement {
        std::string sql;
        sqlite3_stmt* statement;
    };

    sqlite3* m_handle;
    BusyWait m_busy_wait;
    std::size_t m_cache_capacity;
    // Most recently used first; the index's keys view the texts held by the list nodes.
    std::list<CachedStatement> m_cache;
    std::unordered_map<std::string_view, std::list<CachedStatement>::iterator> m_cache_index;
};

// SQLite's last error on `handle`: its extended result code and its message.
DbError sqlite_error(sqlite3* handle);

// Resets a cached statement and clears its bindings when a run ends, whatever its outcome,
// so that the connection and the statement can be used again.
class StatementReset {
public:
    explicit StatementReset(sqlite3_stmt* statement) : m_statement(statement) {}
    ~StatementReset();
    StatementReset(const StatementReset&) = delete;
    StatementReset& operator=(const StatementReset&) = delete;

private:
    sqlite3_stmt* m_statement;
};

} // namespace vurna::db
