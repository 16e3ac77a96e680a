#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vurna::bench {

// Which side of the goal passes.
enum class Goal { AtMost, AtLeast };

// The median and the spread of a set of ratios.
struct RatioSummary {
    double median;
    double p25;
    double p75;
    double min;
    double max;
    std::size_t count;
};

// Empty input gives NaN throughout.
RatioSummary summarize(std::vector<double> ratios);

// Prints the two lines that run-all reads for one row of the table:
//   SPREAD <name> p25=.. p75=.. min=.. max=.. n=..
//   BENCH <name> ratio=<median> goal=<op><value> ok|MISS
// A NaN median is a miss.
void print_result(std::string_view name, const RatioSummary& summary, Goal goal, double target);

// The same lines for a row that could not be measured, with the reason.
void print_missing(std::string_view name, Goal goal, double target, std::string_view reason);

} // namespace vurna::bench
