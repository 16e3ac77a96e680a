#include "db/database_pool.h"
#include "eventually.h"
#include "runtime/async_runtime.h"
#include "temp_data_home.h"

#include <algorithm>
#include <atomic>
#include <future>
#include <gtest/gtest.h>
#include <iterator>
#include <mutex>
#include <set>
#include <sqlite3.h>
#include <string>
#include <thread>

namespace vurna::db {
namespace {

using namespace std::chrono_literals;
using testing::eventually;

class PoolTest : public testing::TempDataHome {
protected:
    PoolOptions options() const {
        PoolOptions short_limits;
        short_limits.file = root() / "pool.db";
        short_limits.acquire_timeout = 200ms;
        short_limits.busy_timeout = 100ms;
        return short_limits;
    }

    static DatabasePool open(PoolOptions options) {
        auto pool = DatabasePool::open(std::move(options));
        if (!pool)
            throw std::runtime_error(pool.error().debug());
        return std::move(pool).value();
    }
};

// Keeps one connection borrowed on a thread of its own until released.
class HeldConnection {
public:
    explicit HeldConnection(const DatabasePool& pool)
        : m_done(std::async(std::launch::async, [this, pool] {
              return pool.with_connection([this](sqlite3*) -> Result<void, DbError> {
                  m_held.set_value();
                  m_release.get_future().wait();
                  return {};
              });
          })) {
        m_held.get_future().wait();
    }
    ~HeldConnection() { release(); }

    // Returns once the connection is back in the pool: on a loaded machine the thread holding it
    // may otherwise give it back only after the caller's next borrow has timed out.
    void release() {
        if (!m_released.exchange(true))
            m_release.set_value();
        m_done.wait();
    }

private:
    std::promise<void> m_held;
    std::promise<void> m_release;
    std::atomic<bool> m_released{false};
    std::future<Result<void, DbError>> m_done;
};

struct Item {
    std::int64_t id;
    std::string kind;
};

Result<Item, DbError> read_item(const Row& row) {
    return Item{row.integer(0), std::string(row.text(1))};
}

using ItemReader = Result<Item, DbError> (*)(const Row&);

// Every row of the query, each read by `read`.
Result<std::vector<Item>, DbError> all_items(const DatabasePool& pool, const Query& query,
                                             ItemReader read) {
    std::vector<Item> items;
    auto done = pool.fetch_all_rows(query, [&](const Row& row) -> Result<void, DbError> {
        auto item = read(row);
        if (!item)
            return Failure{std::move(item).error()};
        items.push_back(std::move(item).value());
        return {};
    });
    if (!done)
        return Failure{std::move(done).error()};
    return items;
}

// The first row of the query, if any.
Result<std::optional<Item>, DbError> first_item(const DatabasePool& pool, const Query& query) {
    std::optional<Item> first;
    auto found = pool.fetch_optional_row(query, [&](const Row& row) -> Result<void, DbError> {
        first = read_item(row).value();
        return {};
    });
    if (!found)
        return Failure{std::move(found).error()};
    EXPECT_EQ(found.value(), first.has_value());
    return first;
}

TEST_F(PoolTest, RunModesBindValuesInOrder) {
    const auto pool = open(options());
    ASSERT_TRUE(pool.execute_script("CREATE TABLE t (id INTEGER PRIMARY KEY, a, b, c, d);"));

    const auto inserted = pool.execute_statement(make_query("INSERT INTO t (a, b, c, d) VALUES "
                                                            "(?, ?, ?, ?)")
                                                     .bind(std::int64_t{-9007199254740993})
                                                     .bind(36.5)
                                                     .bind(std::string("ñandú \"x\""))
                                                     .bind(std::optional<std::string>()));
    ASSERT_TRUE(inserted) << inserted.error().display();
    EXPECT_EQ(inserted.value().rows_affected, 1);
    EXPECT_EQ(inserted.value().last_insert_id, 1);
    ASSERT_TRUE(pool.execute_statement(make_query("INSERT INTO t (a) VALUES (1), (2)")));

    const auto kinds = all_items(
        pool,
        make_query("SELECT id, typeof(a) || typeof(b) || typeof(c) || typeof(d) || a || b || c "
                   "FROM t WHERE id = ?")
            .bind(std::int64_t{1}),
        read_item);
    ASSERT_TRUE(kinds);
    ASSERT_EQ(kinds.value().size(), 1u);
    EXPECT_EQ(kinds.value()[0].kind, "integerrealtextnull-900719925474099336.5ñandú \"x\"");

    // "?1" takes one value for all its uses.
    const auto twice =
        pool.fetch_one_scalar(make_query("SELECT ?1 + ?1 * 10 + length(?2)").bind(3).bind("four"));
    EXPECT_EQ(twice.value(), 37);

    const auto all =
        all_items(pool, make_query("SELECT id, 'r' FROM t ORDER BY id DESC"), read_item);
    ASSERT_EQ(all.value().size(), 3u);
    EXPECT_EQ(all.value()[0].id, 3);

    const auto first = first_item(
        pool, make_query("SELECT id, 'r' FROM t WHERE id > ? ORDER BY id").bind(std::int64_t{1}));
    EXPECT_EQ(first.value()->id, 2);
    const auto none =
        first_item(pool, make_query("SELECT id, 'r' FROM t WHERE id > ?").bind(std::int64_t{3}));
    ASSERT_TRUE(none);
    EXPECT_FALSE(none.value());

    const auto updated = pool.execute_statement(make_query("UPDATE t SET a = 0 WHERE id >= 2"));
    EXPECT_EQ(updated.value().rows_affected, 2);
    const auto read = pool.execute_statement(make_query("SELECT * FROM t"));
    EXPECT_EQ(read.value().rows_affected, 0);
}

Result<Item, DbError> read_item_by_name(const Row& row) {
    // Asked out of select order, as a reader may: the lookup must not depend on it.
    const auto kind = row.find_column("kind");
    const auto id = row.find_column("id");
    if (!kind || !id || row.find_column("missing"))
        return Failure{DbError::column_decode("kind", "lookup by name failed")};
    return Item{row.integer(*id), std::string(row.text(*kind))};
}

// The column names are taken once per run; every row must still find each column by name.
TEST_F(PoolTest, RowsFindTheirColumnsByNameInAnyOrder) {
    const auto pool = open(options());
    const auto rows = all_items(
        pool,
        make_query("SELECT 'x' AS other, value AS id, 'k' || value AS kind "
                   "FROM (SELECT 1 AS value UNION ALL SELECT 2 UNION ALL SELECT 3) ORDER BY 2"),
        read_item_by_name);
    ASSERT_TRUE(rows) << rows.error().display();
    ASSERT_EQ(rows.value().size(), 3u);
    EXPECT_EQ(rows.value()[2].id, 3);
    EXPECT_EQ(rows.value()[2].kind, "k3");
}

TEST_F(PoolTest, ScalarWithoutARowOrWithNullFails) {
    const auto pool = open(options());
    const auto no_row = pool.fetch_one_scalar(make_query("SELECT 1 WHERE 0"));
    ASSERT_FALSE(no_row);
    EXPECT_EQ(no_row.error().kind, DbError::Kind::RowNotFound);
    EXPECT_EQ(no_row.error().display(), "the statement returned no row");
    const auto null = pool.fetch_one_scalar(make_query("SELECT NULL AS n"));
    ASSERT_FALSE(null);
    EXPECT_EQ(null.error().display(),
              "error occurred while decoding column \"n\": expected an integer, found NULL");
}

TEST_F(PoolTest, ReaderFailureStopsTheRowsAndIsReturned) {
    const auto pool = open(options());
    int calls = 0;
    const auto done = pool.fetch_all_rows(make_query("SELECT 1 UNION ALL SELECT 2"),
                                          [&](const Row&) -> Result<void, DbError> {
                                              ++calls;
                                              return Failure{DbError::column_decode("x", "bad")};
                                          });
    ASSERT_FALSE(done);
    EXPECT_EQ(done.error().display(), "error occurred while decoding column \"x\": bad");
    EXPECT_EQ(calls, 1);
}

TEST_F(PoolTest, FailedStatementLeavesTheConnectionReusable) {
    auto limits = options();
    limits.max_connections = 1;
    const auto pool = open(limits);
    const auto handle = [&] {
        sqlite3* lent = nullptr;
        EXPECT_TRUE(pool.with_connection([&](sqlite3* connection) -> Result<void, DbError> {
            lent = connection;
            for (auto* statement = sqlite3_next_stmt(connection, nullptr); statement;
                 statement = sqlite3_next_stmt(connection, statement))
                EXPECT_FALSE(sqlite3_stmt_busy(statement)) << sqlite3_sql(statement);
            return {};
        }));
        return lent;
    };
    ASSERT_TRUE(pool.execute_script("CREATE TABLE t (x INTEGER CHECK (x > 0));"));
    const auto insert = "INSERT INTO t (x) VALUES (?)";
    ASSERT_TRUE(pool.execute_statement(make_query(insert).bind(std::int64_t{2})));
    sqlite3* const before = handle();

    const auto refused = pool.execute_statement(make_query(insert).bind(std::int64_t{-1}));
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().code, 275);
    const auto syntax = pool.execute_statement(make_query("INSERT INTO"));
    ASSERT_FALSE(syntax);
    EXPECT_EQ(syntax.error().display(), "error returned from database: (code: 1) incomplete input");
    // A run cut short by its reader leaves no statement running.
    ASSERT_FALSE(
        pool.fetch_all_rows(make_query("SELECT x FROM t"), [](const Row&) -> Result<void, DbError> {
            return Failure{DbError::row_not_found()};
        }));
    EXPECT_TRUE(pool.execute_statement(make_query(insert).bind(std::int64_t{3})));
    // Still the same connection: none of the failures made it fail its check.
    EXPECT_EQ(handle(), before);
    EXPECT_EQ(pool.fetch_one_scalar(make_query("SELECT count(*) FROM t")).value(), 2);
}

TEST_F(PoolTest, IdleConnectionThatFailsItsCheckIsReplaced) {
    auto limits = options();
    limits.max_connections = 1;
    const auto pool = open(limits);
    ASSERT_TRUE(pool.execute_script("CREATE TABLE t (x);"));
    // A borrower that leaves a write transaction open would block every other writer.
    ASSERT_TRUE(pool.with_connection([](sqlite3* handle) -> Result<void, DbError> {
        EXPECT_EQ(sqlite3_exec(handle, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        return {};
    }));
    ASSERT_TRUE(pool.with_connection([](sqlite3* handle) -> Result<void, DbError> {
        EXPECT_TRUE(sqlite3_get_autocommit(handle));
        return {};
    }));
    // The connection that failed its check is closed on its own thread once its replacement is
    // lent, so its lock may still be held for a moment: this writer waits for it, as the
    // pool's own connections do, but not for ever.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(options().file.c_str(), &other), SQLITE_OK);
    sqlite3_busy_timeout(other, 5000);
    EXPECT_EQ(sqlite3_exec(other, "INSERT INTO t VALUES (1)", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(other);
    EXPECT_EQ(pool.open_connections(), 1u);
}

TEST_F(PoolTest, ScriptStopsAtTheFirstFailingStatement) {
    const auto pool = open(options());
    const auto run =
        pool.execute_script("CREATE TABLE a (x); INSERT INTO nowhere VALUES (1); CREATE TABLE c "
                            "(x); -- the end\n");
    ASSERT_FALSE(run);
    EXPECT_EQ(run.error().display(), "error returned from database: (code: 1) no such table: "
                                     "nowhere");
    EXPECT_EQ(pool.fetch_one_scalar(make_query("SELECT count(*) FROM sqlite_master WHERE name = "
                                               "'a'"))
                  .value(),
              1);
    EXPECT_EQ(pool.fetch_one_scalar(make_query("SELECT count(*) FROM sqlite_master WHERE name = "
                                               "'c'"))
                  .value(),
              0);
}

TEST_F(PoolTest, StatementsArePreparedOncePerConnection) {
    auto limits = options();
    limits.max_connections = 1;
    limits.statement_cache_size = 3;
    const auto pool = open(limits);
    const auto prepared = [&] {
        int count = 0;
        EXPECT_TRUE(pool.with_connection([&](sqlite3* handle) -> Result<void, DbError> {
            for (auto* statement = sqlite3_next_stmt(handle, nullptr); statement;
                 statement = sqlite3_next_stmt(handle, statement))
                ++count;
            return {};
        }));
        return count;
    };
    ASSERT_TRUE(pool.fetch_one_scalar(make_query("SELECT 10")));
    const int after_one = prepared();
    for (int run = 0; run < 3; ++run)
        ASSERT_TRUE(pool.fetch_one_scalar(make_query("SELECT 10")));
    EXPECT_EQ(prepared(), after_one);
    for (const auto* sql : {"SELECT 11", "SELECT 12", "SELECT 13", "SELECT 14"})
        ASSERT_TRUE(pool.fetch_one_scalar(make_query(sql)));
    EXPECT_EQ(prepared(), 3);
}

TEST_F(PoolTest, FiveRunAtOnceAndASixthWaitsForAFreeOne) {
    auto limits = options();
    limits.acquire_timeout = 10s;
    const auto pool = open(limits);
    std::vector<std::unique_ptr<HeldConnection>> held;
    for (int n = 0; n < 5; ++n)
        held.push_back(std::make_unique<HeldConnection>(pool));
    EXPECT_EQ(pool.open_connections(), 5u);
    EXPECT_EQ(pool.idle_connections(), 0u);

    auto sixth = std::async(std::launch::async,
                            [&] { return pool.fetch_one_scalar(make_query("SELECT 6")); });
    ASSERT_TRUE(eventually([&] { return pool.waiting_callers() == 1; }));
    EXPECT_EQ(sixth.wait_for(100ms), std::future_status::timeout);
    held[2]->release();
    ASSERT_EQ(sixth.wait_for(5s), std::future_status::ready);
    EXPECT_EQ(sixth.get().value(), 6);
    EXPECT_EQ(pool.open_connections(), 5u);
}

TEST_F(PoolTest, ManyThreadsWriteAndReadAtOnce) {
    auto limits = options();
    limits.acquire_timeout = 30s;
    limits.busy_timeout = 5s;
    const auto pool = open(limits);
    ASSERT_TRUE(pool.execute_script("CREATE TABLE t (id INTEGER PRIMARY KEY, worker, n);"));
    constexpr int workers = 8;
    constexpr int writes = 10;
    std::vector<std::future<int>> done;
    for (int worker = 0; worker < workers; ++worker) {
        done.push_back(std::async(std::launch::async, [&, worker] {
            int failures = 0;
            for (int n = 0; n < writes; ++n) {
                const auto inserted =
                    pool.execute_statement(make_query("INSERT INTO t (worker, n) VALUES (?, ?)")
                                               .bind(std::int64_t{worker})
                                               .bind(std::int64_t{n}));
                const auto mine =
                    pool.fetch_one_scalar(make_query("SELECT count(*) FROM t WHERE worker = ?")
                                              .bind(std::int64_t{worker}));
                if (!inserted || !mine || mine.value() != n + 1)
                    ++failures;
            }
            return failures;
        }));
    }
    for (auto& worker : done)
        EXPECT_EQ(worker.get(), 0);
    EXPECT_EQ(pool.fetch_one_scalar(make_query("SELECT count(*) FROM t")).value(),
              workers * writes);
    EXPECT_LE(pool.open_connections(), 5u);
}

TEST_F(PoolTest, WaitersAreServedInArrivalOrder) {
    auto limits = options();
    limits.max_connections = 1;
    limits.acquire_timeout = 10s;
    const auto pool = open(limits);
    HeldConnection held(pool);

    std::mutex mutex;
    std::vector<int> order;
    std::vector<std::future<void>> waiters;
    for (int n = 0; n < 4; ++n) {
        waiters.push_back(std::async(std::launch::async, [&, n] {
            EXPECT_TRUE(pool.with_connection([&](sqlite3*) -> Result<void, DbError> {
                std::lock_guard lock(mutex);
                order.push_back(n);
                return {};
            }));
        }));
        // This waiter queues up before the next one starts.
        ASSERT_TRUE(eventually([&] { return pool.waiting_callers() == std::size_t(n) + 1; }));
    }
    held.release();
    for (auto& waiter : waiters)
        waiter.wait();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(PoolTest, NoFreeConnectionWithinTheLimitTimesOut) {
    auto limits = options();
    limits.max_connections = 1;
    const auto pool = open(limits);
    HeldConnection held(pool);
    const auto waited = pool.execute_statement(make_query("SELECT 1"));
    ASSERT_FALSE(waited);
    EXPECT_EQ(waited.error().kind, DbError::Kind::PoolTimedOut);
    EXPECT_EQ(waited.error().display(), "pool timed out while waiting for an open connection");
    // The caller that gave up left the queue: the next one is served.
    EXPECT_EQ(pool.waiting_callers(), 0u);
    held.release();
    EXPECT_EQ(pool.fetch_one_scalar(make_query("SELECT 2")).value(), 2);
}

TEST_F(PoolTest, EveryConnectionHasForeignKeysOn) {
    const auto pool = open(options());
    std::set<sqlite3*> seen;
    // Borrow five at once by nesting, so that each is a different connection.
    std::function<void(int)> borrow = [&](int depth) {
        ASSERT_TRUE(pool.with_connection([&](sqlite3* handle) -> Result<void, DbError> {
            seen.insert(handle);
            sqlite3_stmt* statement = nullptr;
            EXPECT_EQ(sqlite3_prepare_v2(handle, "SELECT * FROM pragma_foreign_keys", -1,
                                         &statement, nullptr),
                      SQLITE_OK);
            EXPECT_EQ(sqlite3_step(statement), SQLITE_ROW);
            EXPECT_EQ(sqlite3_column_int(statement, 0), 1);
            sqlite3_finalize(statement);
            if (depth < 5)
                borrow(depth + 1);
            return {};
        }));
    };
    borrow(1);
    EXPECT_EQ(seen.size(), 5u);
}

// Another program holding the file locked: a statement waits for the lock for the busy limit,
// then fails with SQLite's busy error; one that gets the lock within the limit runs.
TEST_F(PoolTest, LockedDatabaseIsWaitedForThenGivesTheBusyError) {
    const auto pool = open(options());
    ASSERT_TRUE(pool.execute_script("CREATE TABLE t (x);"));
    // The statement that gets the lock has a limit a loaded machine cannot overrun by waking it
    // late; its pool is opened before the file is locked.
    auto patient_limits = options();
    patient_limits.busy_timeout = 10s;
    const auto patient = open(patient_limits);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(options().file.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    const auto start = std::chrono::steady_clock::now();
    const auto locked = pool.execute_statement(make_query("INSERT INTO t VALUES (1)"));
    EXPECT_GE(std::chrono::steady_clock::now() - start, options().busy_timeout);
    ASSERT_FALSE(locked);
    EXPECT_EQ(locked.error().display(), "error returned from database: (code: 5) database is "
                                        "locked");

    auto waiting = std::async(std::launch::async, [&] {
        return patient.execute_statement(make_query("INSERT INTO t VALUES (2)"));
    });
    std::this_thread::sleep_for(20ms);
    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    const auto inserted = waiting.get();
    EXPECT_TRUE(inserted) << inserted.error().display();
    EXPECT_EQ(pool.fetch_one_scalar(make_query("SELECT count(*) FROM t")).value(), 1);
}

TEST_F(PoolTest, MaintenanceClosesIdleConnections) {
    auto limits = options();
    limits.idle_timeout = 100ms;
    const auto pool = open(limits);
    EXPECT_EQ(pool.idle_connections(), 1u);
    EXPECT_TRUE(eventually([&] { return pool.open_connections() == 0; }));
    // The next run opens a new connection with the full set-up.
    EXPECT_EQ(pool.fetch_one_scalar(make_query("PRAGMA foreign_keys")).value(), 1);
    EXPECT_EQ(pool.open_connections(), 1u);
}

TEST_F(PoolTest, ConnectionPastItsLifetimeIsRetired) {
    auto limits = options();
    limits.max_lifetime = 150ms;
    const auto pool = open(limits);
    HeldConnection held(pool);
    EXPECT_EQ(pool.open_connections(), 1u);
    std::this_thread::sleep_for(200ms);
    // Past its lifetime when given back: closed instead of kept.
    held.release();
    EXPECT_TRUE(eventually([&] { return pool.open_connections() == 0; }));
}

// A connection dropped on its own thread by the very job its caller just queued: a connection
// that could not be opened, or one past its lifetime when given back. The caller must not touch
// the dropped worker after queuing; ThreadSanitizer sees it if it does. Many rounds, so that
// the job often ends before the call that queued it has returned.
TEST_F(PoolTest, ConnectionDroppedOnItsOwnThreadLeavesItsCallerAlone) {
    auto unopenable = options();
    unopenable.file = root() / "missing" / "pool.db";
    for (int round = 0; round < 50; ++round) {
        const auto refused = DatabasePool::open(unopenable);
        ASSERT_FALSE(refused);
        EXPECT_EQ(refused.error().code, SQLITE_CANTOPEN);
    }

    auto limits = options();
    limits.max_lifetime = 0ms; // each connection is closed when given back
    const auto pool = open(limits);
    for (std::int64_t round = 0; round < 50; ++round)
        ASSERT_EQ(pool.fetch_one_scalar(make_query("SELECT ?").bind(round)).value(), round);
    EXPECT_TRUE(eventually([&] { return pool.open_connections() == 0; }));
}

// Counts this process's open descriptors on `file`.
std::size_t open_descriptors(const std::filesystem::path& file) {
    std::size_t count = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code ignored;
        if (std::filesystem::read_symlink(entry.path(), ignored) == file)
            ++count;
    }
    return count;
}

// Guards against the maintenance timer keeping a dropped pool, and its files, alive.
TEST_F(PoolTest, DroppedPoolClosesItsConnections) {
    {
        const auto pool = open(options());
        const auto copy = pool;
        ASSERT_TRUE(copy.fetch_one_scalar(make_query("SELECT 1")));
        EXPECT_EQ(open_descriptors(options().file), 1u);
    }
    EXPECT_EQ(open_descriptors(options().file), 0u);
}

// This process's threads, by task id.
std::set<std::string> threads() {
    std::set<std::string> ids;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task"))
        ids.insert(task.path().filename().string());
    return ids;
}

// The threads started since `before`.
std::set<std::string> started_since(const std::set<std::string>& before) {
    std::set<std::string> started;
    std::ranges::set_difference(threads(), before, std::inserter(started, started.end()));
    return started;
}

// Whether every thread of `ids` has ended. The kernel lists a thread for a moment after
// join() has returned, so this is waited for rather than read once.
bool all_ended(const std::set<std::string>& ids) {
    return eventually([&] {
        const auto now = threads();
        return std::ranges::none_of(ids, [&](const std::string& id) { return now.contains(id); });
    });
}

// Guards against a connection's thread outliving the connection, whichever way the pool closes
// it: with the pool, as idle too long, or as past its lifetime when given back (on that very
// thread).
TEST_F(PoolTest, ClosedConnectionsEndTheirThreads) {
    async_runtime(); // its workers are not the pool's
    const auto before = threads();
    std::set<std::string> started;
    {
        const auto pool = open(options());
        started = started_since(before);
        EXPECT_EQ(started.size(), 1u);
    }
    EXPECT_TRUE(all_ended(started));

    auto limits = options();
    limits.idle_timeout = 100ms;
    limits.max_lifetime = 200ms;
    const auto pool = open(limits);
    EXPECT_TRUE(all_ended(started_since(before)));
    EXPECT_EQ(pool.open_connections(), 0u);

    ASSERT_TRUE(pool.with_connection([&](sqlite3*) -> Result<void, DbError> {
        started = started_since(before);
        EXPECT_EQ(started.size(), 1u);
        std::this_thread::sleep_for(300ms);
        return {};
    }));
    EXPECT_TRUE(all_ended(started));
    EXPECT_EQ(pool.open_connections(), 0u);
}

} // namespace
} // namespace vurna::db
