#pragma once

#include <chrono>

struct sqlite3;

namespace vurna::db {

// A connection's wait for a lock that another connection holds. SQLite's own busy timeout
// sleeps 1, 2, 5, 10, 15, 20, 25 ms and more between tries: long next to statements that take
// a millisecond, so under concurrent reads and writes most of the time went to sleeping past
// locks that were long free. This wait tries again after 50 µs, doubling the pause up to one
// millisecond, and gives up, as SQLite's does, once `limit` has passed since the first refusal.
class BusyWait {
public:
    using Clock = std::chrono::steady_clock;

    explicit BusyWait(std::chrono::milliseconds limit) : m_limit(limit) {}

    // Makes this the busy handler of `handle`; it must outlive the connection's use.
    void install(sqlite3* handle);

    // Called for the `refusals`-th time in a row (from 0): pauses and answers true to try
    // again, or answers false at once when the limit has passed.
    bool pause_before_retry(int refusals);

private:
    std::chrono::milliseconds m_limit;
    Clock::time_point m_first_refusal;
};

} // namespace vurna::db
