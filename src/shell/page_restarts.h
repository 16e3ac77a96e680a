#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <string>

namespace vurna::shell {

// What the window does once the page's engine (its web process) has stopped.
enum class PageRestart {
    Reload, // the page is loaded again in a new engine
    GiveUp, // the engine stops again and again: the program must be restarted
};

// Decides whether the page is loaded again after its engine stopped: yes, unless it has stopped
// `limit` times within `period`, when a reload would only start the same end again. Once given
// up, it stays given up.
class PageRestarts {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    explicit PageRestarts(Clock clock = std::chrono::steady_clock::now, int limit = 3,
                          std::chrono::steady_clock::duration period = std::chrono::minutes(1));

    // Notes one stop of the engine, now, and says what follows.
    PageRestart on_engine_stopped();

private:
    Clock m_clock;
    int m_limit;
    std::chrono::steady_clock::duration m_period;
    std::deque<std::chrono::steady_clock::time_point> m_stops; // within the last period
    bool m_given_up = false;
};

// What the doctor is told after the engine stopped: a heading and what it means.
struct PageRestartNotice {
    std::string heading;
    std::string detail;
};

PageRestartNotice notice_for(PageRestart restart);

} // namespace vurna::shell
