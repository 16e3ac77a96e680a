// The run-time cut to two workers, as on a two-processor machine. A statement must not hold a
// run-time worker while it runs or waits: each runs on its own connection's thread.

#include "db/database.h"
#include "eventually.h"
#include "router.h"
#include "runtime/async_runtime.h"
#include "shell/managed_state.h"
#include "temp_data_home.h"

#include <boost/asio/post.hpp>
#include <chrono>
#include <condition_variable>
#include <future>
#include <gtest/gtest.h>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>
#include <sqlite3.h>
#include <string>
#include <thread>
#include <vector>

namespace vurna::db {
namespace {

using namespace std::chrono_literals;

constexpr std::size_t RUNTIME_WORKERS = 2;

// The answers of several calls, as they come in. The reply handles share it, so that a call
// answered after a failed test ends finds it still there.
class Answers {
public:
    shell::ReplyHandle handle() {
        return shell::ReplyHandle([shared = m_shared](bool ok, std::string body) {
            std::lock_guard lock(shared->mutex);
            shared->answers.push_back({ok, std::move(body)});
            shared->changed.notify_all();
        });
    }

    std::size_t count() const {
        std::lock_guard lock(m_shared->mutex);
        return m_shared->answers.size();
    }

    // Waits up to `limit` for `count` answers and gives those that came.
    std::vector<std::pair<bool, std::string>> wait_for(std::size_t count,
                                                       std::chrono::seconds limit) const {
        std::unique_lock lock(m_shared->mutex);
        m_shared->changed.wait_for(lock, limit, [&] { return m_shared->answers.size() >= count; });
        return m_shared->answers;
    }

private:
    struct Shared {
        std::mutex mutex;
        std::condition_variable changed;
        std::vector<std::pair<bool, std::string>> answers;
    };
    std::shared_ptr<Shared> m_shared = std::make_shared<Shared>();
};

// Whether a task posted to the run-time now starts within a second.
bool runtime_has_a_free_worker() {
    auto started = std::make_shared<std::promise<void>>();
    auto ran = started->get_future();
    boost::asio::post(async_runtime(), [started] { started->set_value(); });
    return ran.wait_for(1s) == std::future_status::ready;
}

class TwoWorkersTest : public testing::TempDataHome {};

// The seam holds: a third task waits while two run.
TEST(TwoWorkers, RunTimeRunsTwoTasksAtOnce) {
    std::mutex mutex;
    std::condition_variable changed;
    std::size_t started = 0;
    bool release = false;
    std::size_t finished = 0;
    for (std::size_t n = 0; n <= RUNTIME_WORKERS; ++n) {
        boost::asio::post(async_runtime(), [&] {
            std::unique_lock lock(mutex);
            ++started;
            changed.notify_all();
            changed.wait(lock, [&] { return release; });
            ++finished;
            changed.notify_all();
        });
    }
    std::unique_lock lock(mutex);
    EXPECT_TRUE(changed.wait_for(lock, 10s, [&] { return started == RUNTIME_WORKERS; }));
    EXPECT_FALSE(changed.wait_for(lock, 200ms, [&] { return started > RUNTIME_WORKERS; }));
    release = true;
    changed.notify_all();
    changed.wait(lock, [&] { return finished == RUNTIME_WORKERS + 1; });
}

// Guards against statements running on the run-time's workers: with two of them, only two of
// five calls would reach SQLite while another program holds the file locked, and those two,
// waiting for the lock, would leave the run-time no worker for anything else.
TEST_F(TwoWorkersTest, FiveCallsHeldByALockAllWaitAtOnceAndProceedWhenItGoes) {
    PoolOptions options;
    options.file = database_path();
    options.busy_timeout = 60s; // the lock is let go long before
    auto opened = DatabasePool::open(options);
    ASSERT_TRUE(opened) << opened.error().debug();
    const DatabasePool pool = std::move(opened).value();
    ASSERT_TRUE(pool.execute_script(SCHEMA_SQL));
    shell::ManagedState state;
    state.register_pool(pool);

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(options.file.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    Answers answers;
    for (int n = 0; n < 5; ++n) {
        const nlohmann::json arguments = {
            {"data", {{"nombre", "Paciente " + std::to_string(n)}, {"apellido", "Espera"}}}};
        ASSERT_TRUE(dispatch_command(
            shell::CommandCall{"create_paciente", arguments, answers.handle()}, state));
    }

    // All five have a connection of their own and wait in SQLite for the lock.
    EXPECT_TRUE(testing::eventually(
        [&] {
            return pool.open_connections() == 5 && pool.idle_connections() == 0 &&
                   pool.waiting_callers() == 0;
        },
        10s))
        << pool.open_connections() << " open, " << pool.idle_connections() << " idle, "
        << pool.waiting_callers() << " waiting";
    EXPECT_EQ(answers.count(), 0u);
    EXPECT_TRUE(runtime_has_a_free_worker());

    ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);

    const auto answered = answers.wait_for(5, 30s);
    ASSERT_EQ(answered.size(), 5u);
    std::set<std::string> ids;
    for (const auto& [ok, body] : answered) {
        EXPECT_TRUE(ok) << body;
        ids.insert(body);
    }
    EXPECT_EQ(ids, (std::set<std::string>{"1", "2", "3", "4", "5"}));
}

} // namespace
} // namespace vurna::db

int main(int argc, char** argv) {
    vurna::set_async_runtime_workers(vurna::db::RUNTIME_WORKERS);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
