#include "db/database_pool.h"

#include "db/connection.h"
#include "db/connection_worker.h"
#include "runtime/async_runtime.h"

#include <algorithm>
#include <boost/asio/steady_timer.hpp>
#include <deque>
#include <exception>
#include <future>
#include <iterator>
#include <mutex>
#include <stdexcept>
#include <system_error>

namespace vurna::db {

// What every handle of one pool shares: its connections and its waiters. The mutex guards
// only the containers and counters; connections are opened, checked and closed on their own
// threads, and a thread is started or joined without it.
class PoolState : public std::enable_shared_from_this<PoolState> {
public:
    using Clock = ConnectionWorker::Clock;

    explicit PoolState(PoolOptions options)
        : m_options(std::move(options)), m_maintenance(async_runtime().get_executor()) {}

    const PoolOptions& options() const { return m_options; }
    boost::asio::steady_timer& maintenance_timer() { return m_maintenance; }

    // An idle connection that passes its check, or a new one; otherwise `work` waits in line.
    void lend(LendWork work) {
        std::unique_ptr<ConnectionWorker> idle;
        {
            std::lock_guard lock(m_mutex);
            if (!m_waiters.empty() || (m_idle.empty() && m_size == m_options.max_connections)) {
                wait_in_line(std::move(work));
                return;
            }
            if (m_idle.empty()) {
                ++m_size; // a slot for the connection opened below
            } else {
                idle = std::move(m_idle.back());
                m_idle.pop_back();
            }
        }
        if (idle)
            lend_open(std::move(idle), std::move(work));
        else
            lend_new(std::move(work));
    }

    // From a lease: the connection goes to the first waiter, or back to the idle ones.
    void release(std::unique_ptr<ConnectionWorker> worker) {
        const auto now = Clock::now();
        if (now - worker->opened_at() >= m_options.max_lifetime) {
            worker.reset();
            give_up_slot();
            return;
        }
        worker->mark_used(now);
        std::shared_ptr<Waiter> next;
        {
            std::lock_guard lock(m_mutex);
            next = take_first_waiter();
            if (!next) {
                m_idle.push_back(std::move(worker));
                return;
            }
        }
        lend_open(std::move(worker), std::move(next->work));
    }

    void close_expired() {
        std::vector<std::unique_ptr<ConnectionWorker>> expired; // closed after the lock is let go
        std::lock_guard lock(m_mutex);
        const auto now = Clock::now();
        const auto kept = std::stable_partition(
            m_idle.begin(), m_idle.end(),
            [&](const std::unique_ptr<ConnectionWorker>& idle) { return !is_expired(*idle, now); });
        std::move(kept, m_idle.end(), std::back_inserter(expired));
        m_idle.erase(kept, m_idle.end());
        m_size -= expired.size();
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
        return m_waiters.size();
    }

private:
    // A caller waiting for a connection, until one is given back or its wait limit passes.
    struct Waiter {
        explicit Waiter(LendWork waiting) : work(std::move(waiting)), timer(async_runtime()) {}
        LendWork work;
        boost::asio::steady_timer timer;
    };

    // Whether a connection is checked before it is lent: one that was open already is.
    enum class Check { None, Health };

    bool is_expired(const ConnectionWorker& worker, Clock::time_point now) const {
        return now - worker.last_used() >= m_options.idle_timeout ||
               now - worker.opened_at() >= m_options.max_lifetime;
    }

    // Lends a connection that was open already. One past its limits, or one that fails its
    // check on its own thread, is closed and gives its slot to a new connection.
    void lend_open(std::unique_ptr<ConnectionWorker> worker, LendWork work) {
        if (is_expired(*worker, Clock::now())) {
            worker.reset();
            lend_new(std::move(work));
            return;
        }
        hand_over(std::move(worker), std::move(work), Check::Health);
    }

    // Opens a connection, on a thread of its own, in a slot already counted.
    void lend_new(LendWork work) {
        std::unique_ptr<ConnectionWorker> worker;
        try {
            worker = std::make_unique<ConnectionWorker>(m_options);
        } catch (const std::system_error& error) { // the system could start no thread
            give_up_slot();
            work(Failure{DbError{DbError::Kind::Io, error.code().value(), error.what()}});
            return;
        }
        hand_over(std::move(worker), std::move(work), Check::None);
    }

    // On the worker's thread: lends its connection to `work` once it has opened and, when
    // asked, passed its check.
    void hand_over(std::unique_ptr<ConnectionWorker> worker, LendWork work, Check check) {
        ConnectionWorker& thread = *worker;
        thread.run([state = shared_from_this(), worker = std::move(worker), work = std::move(work),
                    check]() mutable {
            auto& opened = worker->opened();
            if (!opened) {
                DbError error = opened.error();
                worker.reset(); // its thread ends after this job
                state->give_up_slot();
                work(Failure{std::move(error)});
                return;
            }
            if (check == Check::Health && !opened.value()->is_healthy()) {
                worker.reset(); // its thread closes the connection after this job
                state->lend_new(std::move(work));
                return;
            }
            work(Lease(std::move(state), std::move(worker)));
        });
    }

    // A connection closed or never opened: its slot goes to the first waiter, if any.
    void give_up_slot() {
        std::shared_ptr<Waiter> next;
        {
            std::lock_guard lock(m_mutex);
            next = take_first_waiter();
            if (!next)
                --m_size;
        }
        if (next)
            lend_new(std::move(next->work));
    }

    // Under the lock. The waiter's timer is started and cancelled under the lock only.
    void wait_in_line(LendWork work) {
        auto waiter = std::make_shared<Waiter>(std::move(work));
        waiter->timer.expires_after(m_options.acquire_timeout);
        waiter->timer.async_wait(
            [weak = weak_from_this(), waiter](const boost::system::error_code& error) {
                if (error)
                    return; // served in time
                if (auto state = weak.lock())
                    state->time_out(waiter);
            });
        m_waiters.push_back(std::move(waiter));
    }

    // Under the lock.
    std::shared_ptr<Waiter> take_first_waiter() {
        if (m_waiters.empty())
            return nullptr;
        auto first = std::move(m_waiters.front());
        m_waiters.pop_front();
        first->timer.cancel();
        return first;
    }

    void time_out(const std::shared_ptr<Waiter>& waiter) {
        {
            std::lock_guard lock(m_mutex);
            const auto found = std::find(m_waiters.begin(), m_waiters.end(), waiter);
            if (found == m_waiters.end())
                return; // served as the timer went off
            m_waiters.erase(found);
        }
        waiter->work(Failure{DbError::pool_timed_out()});
    }

    const PoolOptions m_options;
    mutable std::mutex m_mutex;
    // Open connections plus those being opened; never above max_connections.
    std::size_t m_size = 0;
    // Idle connections, the most recently returned last: it is lent first, so that the
    // others can reach the idle limit and be closed.
    std::vector<std::unique_ptr<ConnectionWorker>> m_idle;
    // The callers waiting for a connection, in arrival order. There are none while a
    // connection is idle or a slot is free.
    std::deque<std::shared_ptr<Waiter>> m_waiters;
    boost::asio::steady_timer m_maintenance;
};

Lease::Lease(std::shared_ptr<PoolState> state, std::unique_ptr<ConnectionWorker> worker)
    : m_state(std::move(state)), m_worker(std::move(worker)) {
}

Lease::Lease(Lease&&) noexcept = default;

Lease::~Lease() {
    give_back();
}

Connection& Lease::connection() {
    return *m_worker->opened().value();
}

void Lease::give_back() {
    if (!m_worker)
        return;
    const auto state = std::move(m_state);
    state->release(std::move(m_worker));
}

namespace {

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

// Runs `run` on a lent connection's thread and waits on the calling thread for what it gives;
// the connection is back in the pool by then. What `run` throws is thrown here.
template <class T, class Run>
Result<T, DbError> run_and_wait(PoolState& state, const Run& run) {
    std::promise<Result<T, DbError>> done;
    auto answer = done.get_future();
    state.lend([&](Result<Lease, DbError> lease) {
        if (!lease) {
            done.set_value(Failure{std::move(lease).error()});
            return;
        }
        try {
            Result<T, DbError> result = run(lease.value().connection());
            lease.value().give_back();
            done.set_value(std::move(result));
        } catch (...) {
            lease.value().give_back();
            done.set_exception(std::current_exception());
        }
    });
    return answer.get();
}

} // namespace

Result<DatabasePool, DbError> DatabasePool::open(PoolOptions options) {
    if (options.max_connections == 0)
        throw std::invalid_argument("a connection pool needs room for one connection");
    auto state = std::make_shared<PoolState>(std::move(options));
    auto first = run_and_wait<void>(*state, [](Connection&) { return Result<void, DbError>(); });
    if (!first)
        return Failure{std::move(first).error()};
    schedule_maintenance(state);
    return DatabasePool(std::move(state));
}

void DatabasePool::lend(LendWork work) const {
    m_state->lend(std::move(work));
}

Result<void, DbError> DatabasePool::fetch_all_rows(const Query& query,
                                                   const RowVisitor& on_row) const {
    return run_and_wait<void>(*m_state, [&](Connection& connection) {
        return db::fetch_all_rows(connection, query, on_row);
    });
}

Result<bool, DbError> DatabasePool::fetch_optional_row(const Query& query,
                                                       const RowVisitor& on_row) const {
    return run_and_wait<bool>(*m_state, [&](Connection& connection) {
        return db::fetch_optional_row(connection, query, on_row);
    });
}

Result<std::int64_t, DbError> DatabasePool::fetch_one_scalar(const Query& query) const {
    return run_and_wait<std::int64_t>(
        *m_state, [&](Connection& connection) { return db::fetch_one_scalar(connection, query); });
}

Result<ExecuteOutcome, DbError> DatabasePool::execute_statement(const Query& query) const {
    return run_and_wait<ExecuteOutcome>(
        *m_state, [&](Connection& connection) { return db::execute_statement(connection, query); });
}

Result<void, DbError> DatabasePool::execute_script(std::string_view sql) const {
    return run_and_wait<void>(
        *m_state, [&](Connection& connection) { return db::execute_script(connection, sql); });
}

Result<void, DbError>
DatabasePool::with_connection(const std::function<Result<void, DbError>(sqlite3*)>& use) const {
    return run_and_wait<void>(*m_state,
                              [&](Connection& connection) { return use(connection.handle()); });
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
