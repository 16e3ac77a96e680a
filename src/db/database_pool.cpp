#include "db/database_pool.h"

#include "db/connection.h"
#include "runtime/async_runtime.h"

#include <algorithm>
#include <boost/asio/steady_timer.hpp>
#include <condition_variable>
#include <deque>
#include <iterator>
#include <mutex>
#include <optional>
#include <sqlite3.h>
#include <stdexcept>
#include <variant>

namespace vurna::db {

// What every handle of one pool shares: its connections and its waiters. The mutex guards
// only the containers and counters; connections are opened, checked and closed without it.
class PoolState {
public:
    using Clock = Connection::Clock;

    explicit PoolState(PoolOptions options)
        : m_options(std::move(options)), m_maintenance(async_runtime().get_executor()) {}

    const PoolOptions& options() const { return m_options; }
    boost::asio::steady_timer& maintenance_timer() { return m_maintenance; }

    // A connection for the caller alone: an idle one that passes its check, or a new one.
    // Waiters are served in arrival order, each for at most the wait limit.
    Result<std::unique_ptr<Connection>, DbError> acquire() {
        const auto deadline = Clock::now() + m_options.acquire_timeout;
        std::unique_ptr<Connection> idle;
        {
            std::unique_lock lock(m_mutex);
            const std::uint64_t ticket = m_next_ticket++;
            m_queue.push_back(ticket);
            const bool served = m_changed.wait_until(lock, deadline, [&] {
                return m_queue.front() == ticket &&
                       (!m_idle.empty() || m_size < m_options.max_connections);
            });
            if (!served) {
                m_queue.erase(std::find(m_queue.begin(), m_queue.end(), ticket));
                lock.unlock();
                m_changed.notify_all(); // the next in line may now be first
                return Failure{DbError::pool_timed_out()};
            }
            m_queue.pop_front();
            if (m_idle.empty()) {
                ++m_size; // a slot for a connection opened below
            } else {
                idle = std::move(m_idle.back());
                m_idle.pop_back();
            }
        }
        m_changed.notify_all(); // the next in line may be served as well

        if (idle && !is_expired(*idle, Clock::now()) && idle->is_healthy())
            return idle;
        idle.reset(); // a failed or expired connection gives its slot to a new one
        auto opened = Connection::open(m_options);
        if (!opened)
            give_up_slot();
        return opened;
    }

    void release(std::unique_ptr<Connection> connection) {
        const auto now = Clock::now();
        if (now - connection->opened_at() >= m_options.max_lifetime) {
            connection.reset();
            give_up_slot();
            return;
        }
        connection->mark_used(now);
        {
            std::lock_guard lock(m_mutex);
            m_idle.push_back(std::move(connection));
        }
        m_changed.notify_all();
    }

    void close_expired() {
        std::vector<std::unique_ptr<Connection>> expired; // closed after the lock is let go
        {
            std::lock_guard lock(m_mutex);
            const auto now = Clock::now();
            const auto kept = std::stable_partition(
                m_idle.begin(), m_idle.end(),
                [&](const std::unique_ptr<Connection>& idle) { return !is_expired(*idle, now); });
            std::move(kept, m_idle.end(), std::back_inserter(expired));
            m_idle.erase(kept, m_idle.end());
            m_size -= expired.size();
        }
        if (!expired.empty())
            m_changed.notify_all();
    }

    std::size_t size() const {
        std::lock_guard lock(m_mutex);
        return m_size;
    }

    std::size_t idle_count() const {
        std::lock_guard lock(m_mutex);
        return m_idle.size();
    }

    std::size_t waiting_count() const {
        std::lock_guard lock(m_mutex);
        return m_queue.size();
    }

private:
    bool is_expired(const Connection& connection, Clock::time_point now) const {
        return now - connection.last_used() >= m_options.idle_timeout ||
               now - connection.opened_at() >= m_options.max_lifetime;
    }

    void give_up_slot() {
        {
            std::lock_guard lock(m_mutex);
            --m_size;
        }
        m_changed.notify_all();
    }

    const PoolOptions m_options;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    // Open connections plus those being opened; never above max_connections.
    std::size_t m_size = 0;
    // Idle connections, the most recently returned last: it is lent first, so that the
    // others can reach the idle limit and be closed.
    std::vector<std::unique_ptr<Connection>> m_idle;
    // Tickets of the waiting callers in arrival order; only the first may take a connection.
    std::deque<std::uint64_t> m_queue;
    std::uint64_t m_next_ticket = 0;
    boost::asio::steady_timer m_maintenance;
};

namespace {

// A borrowed connection; it goes back to the pool when the lease ends.
class Lease {
public:
    static Result<Lease, DbError> borrow(std::shared_ptr<PoolState> state) {
        auto connection = state->acquire();
        if (!connection)
            return Failure{std::move(connection).error()};
        return Lease(std::move(state), std::move(connection).value());
    }

    Lease(Lease&&) = default;
    Lease& operator=(Lease&&) = delete;
    ~Lease() {
        if (m_connection)
            m_state->release(std::move(m_connection));
    }

    Connection& connection() { return *m_connection; }

private:
    Lease(std::shared_ptr<PoolState> state, std::unique_ptr<Connection> connection)
        : m_state(std::move(state)), m_connection(std::move(connection)) {}

    std::shared_ptr<PoolState> m_state;
    std::unique_ptr<Connection> m_connection;
};

// Wakes every min(idle limit, lifetime limit) and closes the idle connections past either.
// The timer's task holds the pool only weakly, so a pool whose last handle is dropped is
// freed; freeing it cancels the timer.
void schedule_maintenance(const std::shared_ptr<PoolState>& state) {
    const auto& options = state->options();
    const auto period = std::max(std::chrono::milliseconds(1),
                                 std::min(options.idle_timeout, options.max_lifetime));
    auto& timer = state->maintenance_timer();
    timer.expires_after(period);
    timer.async_wait([weak = std::weak_ptr(state)](const boost::system::error_code& error) {
        if (error)
            return;
        if (auto alive = weak.lock()) {
            alive->close_expired();
            schedule_maintenance(alive);
        }
    });
}

template <class... Visitors>
struct Overloaded : Visitors... {
    using Visitors::operator()...;
};
template <class... Visitors>
Overloaded(Visitors...) -> Overloaded<Visitors...>;

// The n-th value goes to placeholder index n, so "?1" used twice takes one value.
Result<void, DbError> bind_parameters(Connection& connection, sqlite3_stmt* statement,
                                      const std::vector<SqlValue>& values) {
    int index = 0;
    for (const auto& value : values) {
        ++index;
        const int bound = std::visit(
            Overloaded{
                [&](std::monostate) { return sqlite3_bind_null(statement, index); },
                [&](std::int64_t number) { return sqlite3_bind_int64(statement, index, number); },
                [&](double number) { return sqlite3_bind_double(statement, index, number); },
                // The query outlives the run and the bindings are cleared when it ends.
                [&](const std::string& text) {
                    return sqlite3_bind_text64(statement, index, text.data(), text.size(),
                                               SQLITE_STATIC, SQLITE_UTF8);
                },
            },
            value);
        if (bound != SQLITE_OK)
            return Failure{connection.last_error()};
    }
    return {};
}

using StatementRun = std::function<Result<void, DbError>(Connection&, sqlite3_stmt*)>;

// Borrows one connection for one statement: prepares (or reuses) it, binds the query's
// values, hands it to `run` and resets it whatever the outcome.
Result<void, DbError> run_statement(const std::shared_ptr<PoolState>& state, const Query& query,
                                    const StatementRun& run) {
    auto lease = Lease::borrow(state);
    if (!lease)
        return Failure{std::move(lease).error()};
    Connection& connection = lease.value().connection();
    auto statement = connection.prepare_cached(query.sql());
    if (!statement)
        return Failure{std::move(statement).error()};
    StatementReset reset(statement.value());
    if (auto bound = bind_parameters(connection, statement.value(), query.parameters()); !bound)
        return bound;
    return run(connection, statement.value());
}

// One step: true with a row, false when the statement has finished.
Result<bool, DbError> step(Connection& connection, sqlite3_stmt* statement) {
    switch (sqlite3_step(statement)) {
    case SQLITE_ROW:
        return true;
    case SQLITE_DONE:
        return false;
    default:
        return Failure{connection.last_error()};
    }
}

// Steps to the end, giving each row to `on_row`; stops at the first failure.
template <class OnRow>
Result<void, DbError> step_to_end(Connection& connection, sqlite3_stmt* statement,
                                  const OnRow& on_row) {
    // Taken after the first step: a statement that SQLite prepares again on its first
    // step gets new name texts.
    std::optional<ColumnNames> names;
    for (;;) {
        auto has_row = step(connection, statement);
        if (!has_row)
            return Failure{std::move(has_row).error()};
        if (!has_row.value())
            return {};
        if (!names)
            names.emplace(statement);
        if (auto used = on_row(Row(statement, *names)); !used)
            return used;
    }
}

} // namespace

Result<DatabasePool, DbError> DatabasePool::open(PoolOptions options) {
    if (options.max_connections == 0)
        throw std::invalid_argument("a connection pool needs room for one connection");
    auto state = std::make_shared<PoolState>(std::move(options));
    if (auto first = Lease::borrow(state); !first)
        return Failure{std::move(first).error()};
    schedule_maintenance(state);
    return DatabasePool(std::move(state));
}

Result<void, DbError> DatabasePool::fetch_all_rows(const Query& query,
                                                   const RowVisitor& on_row) const {
    return run_statement(m_state, query, [&](Connection& connection, sqlite3_stmt* statement) {
        return step_to_end(connection, statement, on_row);
    });
}

Result<bool, DbError> DatabasePool::fetch_optional_row(const Query& query,
                                                       const RowVisitor& on_row) const {
    bool found = false;
    auto done = run_statement(
        m_state, query,
        [&](Connection& connection, sqlite3_stmt* statement) -> Result<void, DbError> {
            auto has_row = step(connection, statement);
            if (!has_row)
                return Failure{std::move(has_row).error()};
            found = has_row.value();
            if (!found)
                return {};
            return on_row(Row(statement));
        });
    if (!done)
        return Failure{std::move(done).error()};
    return found;
}

Result<std::int64_t, DbError> DatabasePool::fetch_one_scalar(const Query& query) const {
    std::optional<std::int64_t> scalar;
    auto done = fetch_optional_row(query, [&](const Row& row) -> Result<void, DbError> {
        if (row.type(0) == SqlType::Null)
            return Failure{
                DbError::column_decode(row.column_name(0), "expected an integer, found NULL")};
        scalar = row.integer(0);
        return {};
    });
    if (!done)
        return Failure{std::move(done).error()};
    if (!scalar)
        return Failure{DbError::row_not_found()};
    return *scalar;
}

Result<ExecuteOutcome, DbError> DatabasePool::execute_statement(const Query& query) const {
    ExecuteOutcome outcome;
    auto done = run_statement(
        m_state, query,
        [&](Connection& connection, sqlite3_stmt* statement) -> Result<void, DbError> {
            auto finished = step_to_end(connection, statement,
                                        [](const Row&) { return Result<void, DbError>(); });
            if (!finished)
                return finished;
            // sqlite3_changes64 keeps the count of the last writing statement; a read
            // changed nothing.
            if (!sqlite3_stmt_readonly(statement))
                outcome.rows_affected = sqlite3_changes64(connection.handle());
            outcome.last_insert_id = sqlite3_last_insert_rowid(connection.handle());
            return {};
        });
    if (!done)
        return Failure{std::move(done).error()};
    return outcome;
}

Result<void, DbError> DatabasePool::execute_script(std::string_view sql) const {
    return with_connection([&](sqlite3* handle) -> Result<void, DbError> {
        const char* next = sql.data();
        const char* const end = sql.data() + sql.size();
        while (next < end) {
            sqlite3_stmt* raw = nullptr;
            const char* tail = nullptr;
            const int prepared =
                sqlite3_prepare_v2(handle, next, static_cast<int>(end - next), &raw, &tail);
            std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> statement(raw,
                                                                                 &sqlite3_finalize);
            if (prepared != SQLITE_OK)
                return Failure{sqlite_error(handle)};
            next = tail;
            if (!statement) // blanks or a comment after the last semicolon
                continue;
            int stepped = SQLITE_ROW;
            while (stepped == SQLITE_ROW)
                stepped = sqlite3_step(statement.get());
            if (stepped != SQLITE_DONE)
                return Failure{sqlite_error(handle)};
        }
        return {};
    });
}

Result<void, DbError>
DatabasePool::with_connection(const std::function<Result<void, DbError>(sqlite3*)>& use) const {
    auto lease = Lease::borrow(m_state);
    if (!lease)
        return Failure{std::move(lease).error()};
    return use(lease.value().connection().handle());
}

std::size_t DatabasePool::open_connections() const {
    return m_state->size();
}

std::size_t DatabasePool::idle_connections() const {
    return m_state->idle_count();
}

std::size_t DatabasePool::waiting_callers() const {
    return m_state->waiting_count();
}

void DatabasePool::close_expired_connections() const {
    m_state->close_expired();
}

} // namespace vurna::db
