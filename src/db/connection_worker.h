#pragma once

#include "db/connection.h"
#include "unique_function.h"

#include <chrono>
#include <memory>
#include <thread>

namespace vurna::db {

// One connection and the thread that alone uses it. The thread opens the connection, runs the
// jobs it is given one after another, and closes the connection when the worker is dropped;
// a statement waiting for a lock therefore holds only its own connection's thread.
class ConnectionWorker {
public:
    using Clock = std::chrono::steady_clock;
    using Job = UniqueFunction<void()>;
    using Opened = Result<std::unique_ptr<Connection>, DbError>;

    // Starts the thread, which opens the connection before it runs the first job.
    explicit ConnectionWorker(const PoolOptions& options);
    // Lets the thread close the connection and end, after the job it runs, if any. Waits for it,
    // except on the worker's own thread (a job that drops its worker), which ends by itself.
    ~ConnectionWorker();
    ConnectionWorker(const ConnectionWorker&) = delete;
    ConnectionWorker& operator=(const ConnectionWorker&) = delete;

    // Runs `job` on the worker's thread once the job it runs, if any, has returned. A worker is
    // lent to one borrower at a time, so at most one job waits. The job may drop the worker.
    void run(Job job);

    // From a job: the open connection, or why it could not be opened.
    Opened& opened();

    // The pool's bookkeeping, kept while the worker is idle.
    Clock::time_point opened_at() const { return m_opened_at; }
    Clock::time_point last_used() const { return m_last_used; }
    void mark_used(Clock::time_point when) { m_last_used = when; }

private:
    struct Channel;
    static void serve(const std::shared_ptr<Channel>& channel, const PoolOptions& options);

    std::shared_ptr<Channel> m_channel; // shared with the thread, which may outlive the worker
    std::thread m_thread;
    Clock::time_point m_opened_at;
    Clock::time_point m_last_used;
};

} // namespace vurna::db
