#include "db/connection.h"

#include <algorithm>
#include <limits>
#include <sqlite3.h>

namespace vurna::db {

Result<std::unique_ptr<Connection>, DbError> Connection::open(const PoolOptions& options) {
    // No SQLITE_OPEN_URI: the path is a plain file name, so "%" or "?" in it name that very
    // file. The path is absolute or starts with ".", so it never reads as a "file:" URI.
    constexpr int flags =
        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_PRIVATECACHE;
    sqlite3* handle = nullptr;
    const int opened = sqlite3_open_v2(options.file.c_str(), &handle, flags, nullptr);
    if (!handle)
        return Failure{DbError::database(opened, sqlite3_errstr(opened))};
    std::unique_ptr<Connection> connection(new Connection(handle, options));
    if (opened != SQLITE_OK)
        return Failure{connection->last_error()};

    sqlite3_extended_result_codes(handle, 1);
    connection->m_busy_wait.install(handle);
    if (sqlite3_exec(handle, "PRAGMA foreign_keys = ON", nullptr, nullptr, nullptr) != SQLITE_OK)
        return Failure{connection->last_error()};
    return connection;
}

Connection::Connection(sqlite3* handle, const PoolOptions& options)
    : m_handle(handle), m_busy_wait(options.busy_timeout),
      m_cache_capacity(std::max<std::size_t>(1, options.statement_cache_size)) {
}

Connection::~Connection() {
    for (auto& cached : m_cache)
        sqlite3_finalize(cached.statement);
    sqlite3_close_v2(m_handle);
}

Result<sqlite3_stmt*, DbError> Connection::prepare_cached(std::string_view sql) {
    if (auto found = m_cache_index.find(sql); found != m_cache_index.end()) {
        m_cache.splice(m_cache.begin(), m_cache, found->second);
        return found->second->statement;
    }

    if (sql.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        return Failure{DbError::database(SQLITE_TOOBIG, sqlite3_errstr(SQLITE_TOOBIG))};
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(m_handle, sql.data(), static_cast<int>(sql.size()), &statement,
                           nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement);
        return Failure{last_error()};
    }
    if (!statement) // only blanks or comments: a fault of the caller's fixed text
        return Failure{DbError::database(SQLITE_MISUSE, sqlite3_errstr(SQLITE_MISUSE))};

    if (m_cache.size() >= m_cache_capacity) {
        m_cache_index.erase(m_cache.back().sql);
        sqlite3_finalize(m_cache.back().statement);
        m_cache.pop_back();
    }
    m_cache.push_front(CachedStatement{std::string(sql), statement});
    m_cache_index.emplace(m_cache.front().sql, m_cache.begin());
    return statement;
}

DbError Connection::last_error() const {
    return sqlite_error(m_handle);
}

bool Connection::is_healthy() {
    // A connection left inside a transaction would hold locks and mix its writes into
    // the next borrower's statement.
    if (!sqlite3_get_autocommit(m_handle))
        return false;
    auto probe = prepare_cached("SELECT 1");
    if (!probe)
        return false;
    StatementReset reset(probe.value());
    return sqlite3_step(probe.value()) == SQLITE_ROW;
}

DbError sqlite_error(sqlite3* handle) {
    return DbError::database(sqlite3_extended_errcode(handle), sqlite3_errmsg(handle));
}

StatementReset::~StatementReset() {
    sqlite3_reset(m_statement);
    sqlite3_clear_bindings(m_statement);
}

} // namespace vurna::db
