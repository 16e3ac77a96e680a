/*
 * Turns a set of ratios into a median and spread and prints them as the two lines each benchmark
 * row is read from. summarize sorts its own copy and reads quantiles from it; print_result judges
 * only the median against the goal.
 */
#include "bench/ratios.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace vurna::bench {

namespace {

// Linear interpolation between the closest ranks of sorted values.
double quantile(const std::vector<double>& sorted, double q) {
    // Precondition: `sorted` is non-empty. With four values and q = 0.25 the position is 0.75, so
    // the result is 0.25 × sorted[0] + 0.75 × sorted[1]; with one value both ranks are 0.
    const double position = q * static_cast<double>(sorted.size() - 1);
    const auto below = static_cast<std::size_t>(std::floor(position));
    const auto above = std::min(below + 1, sorted.size() - 1);
    const double weight = position - static_cast<double>(below);
    return sorted[below] * (1.0 - weight) + sorted[above] * weight;
}

std::string goal_text(Goal goal, double target) {
    char text[32];
    // Formats the goal as in "<=0.8"; %g drops trailing zeros.
    std::snprintf(text, sizeof text, "%s%g", goal == Goal::AtMost ? "<=" : ">=", target);
    return text;
}

bool passes(Goal goal, double ratio, double target) {
    // A NaN ratio fails either goal, which is how an unmeasured row shows as MISS.
    if (std::isnan(ratio))
        return false;
    return goal == Goal::AtMost ? ratio <= target : ratio >= target;
}

} // namespace

RatioSummary summarize(std::vector<double> ratios) {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    if (ratios.empty())
        return {nan, nan, nan, nan, nan, 0};
    std::sort(ratios.begin(), ratios.end());
    return {quantile(ratios, 0.5), quantile(ratios, 0.25), quantile(ratios, 0.75),
            ratios.front(),        ratios.back(),          ratios.size()};
}

void print_result(std::string_view name, const RatioSummary& summary, Goal goal, double target) {
    // Printing with %.*s and the size handles a string_view that need not end in NUL.
    const int width = static_cast<int>(name.size());
    std::printf("SPREAD %.*s p25=%.3f p75=%.3f min=%.3f max=%.3f n=%zu\n", width, name.data(),
                summary.p25, summary.p75, summary.min, summary.max, summary.count);
    std::printf("BENCH %.*s ratio=%.3f goal=%s %s\n", width, name.data(), summary.median,
                goal_text(goal, target).c_str(),
                passes(goal, summary.median, target) ? "ok" : "MISS");
    // Flushed so each row reaches the reader as soon as it is printed.
    std::fflush(stdout);
}

void print_missing(std::string_view name, Goal goal, double target, std::string_view reason) {
    const int width = static_cast<int>(name.size());
    std::printf("REASON %.*s %.*s\n", width, name.data(), static_cast<int>(reason.size()),
                reason.data());
    print_result(name, summarize({}), goal, target);
}

} // namespace vurna::bench
