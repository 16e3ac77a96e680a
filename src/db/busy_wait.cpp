/*
 * Gives an SQLite connection a busy handler that retries after pauses doubling from 50 µs to at
 * most 1 ms, and that stops once the limit since the first refusal has passed.
 */
#include "db/busy_wait.h"

#include <algorithm>
#include <sqlite3.h>
#include <thread>

namespace vurna::db {

namespace {

constexpr auto FIRST_PAUSE = std::chrono::microseconds(50);
constexpr auto LONGEST_PAUSE = std::chrono::microseconds(1000);

// Answering 0 makes SQLite stop retrying and return SQLITE_BUSY to the statement.
int on_busy(void* wait, int refusals) {
    return static_cast<BusyWait*>(wait)->pause_before_retry(refusals) ? 1 : 0;
}

} // namespace

void BusyWait::install(sqlite3* handle) {
    sqlite3_busy_handler(handle, on_busy, this);
}

bool BusyWait::pause_before_retry(int refusals) {
    const auto now = Clock::now();
    if (refusals == 0)
        m_first_refusal = now;
    const auto left = m_first_refusal + m_limit - now;
    if (left <= Clock::duration::zero())
        return false;
    // Capping at five doublings keeps the shift small: refusals 0 to 4 pause 50, 100, 200, 400 and
    // 800 µs, and from 5 on the 1600 µs is cut to 1000 µs, or to the time left.
    const int doublings = std::min(refusals, 5);
    const auto pause =
        std::min<Clock::duration>({FIRST_PAUSE * (1 << doublings), LONGEST_PAUSE, left});
    std::this_thread::sleep_for(pause);
    return true;
}

} // namespace vurna::db
