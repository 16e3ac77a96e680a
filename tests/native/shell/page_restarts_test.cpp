#include "shell/page_restarts.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using namespace std::chrono_literals;
using vurna::shell::PageRestart;
using vurna::shell::PageRestarts;
using Time = std::chrono::steady_clock::time_point;

// The page's engine stops at each of `after` (from the start); what follows each stop.
std::vector<PageRestart> verdicts(const std::vector<std::chrono::seconds>& after) {
    Time now{};
    PageRestarts restarts([&now] { return now; });
    std::vector<PageRestart> seen;
    for (const auto at : after) {
        now = Time{} + at;
        seen.push_back(restarts.on_engine_stopped());
    }
    return seen;
}

TEST(PageRestarts, ReloadsUntilTheEngineStopsThreeTimesWithinAMinuteThenNeverAgain) {
    constexpr auto R = PageRestart::Reload;
    constexpr auto G = PageRestart::GiveUp;
    const struct {
        const char* name;
        std::vector<std::chrono::seconds> stops;
        std::vector<PageRestart> expected;
    } cases[] = {
        {"one stop", {0s}, {R}},
        {"two stops at once", {0s, 0s}, {R, R}},
        {"three within a minute", {0s, 20s, 59s}, {R, R, G}},
        {"three at the same instant", {5s, 5s, 5s}, {R, R, G}},
        // The first stop is a whole minute old at the third, so it no longer counts.
        {"three over a minute", {0s, 30s, 60s}, {R, R, R}},
        {"an hour apart", {0s, 3600s, 7200s, 10800s}, {R, R, R, R}},
        {"two old, then three close together", {0s, 10s, 100s, 110s, 115s}, {R, R, R, R, G}},
        // Once given up, a later stop, however far apart, does not start the page again.
        {"after giving up", {0s, 1s, 2s, 3600s}, {R, R, G, G}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(verdicts(c.stops), c.expected) << c.name;
}

} // namespace
