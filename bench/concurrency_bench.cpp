// Throughput of a mixed load: 32 callers at once, each waiting for its answer before its next
// call, through the router and the pool, against the same calls run one after another on one
// raw connection. Sequential and concurrent runs alternate; each pair gives one ratio.

#include "bench/bench_options.h"
#include "bench/command_client.h"
#include "bench/fixture.h"
#include "bench/floor_connection.h"
#include "bench/ratios.h"
#include "bench/workloads.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <stdexcept>
#include <thread>

namespace vurna::bench {

namespace {

using Clock = std::chrono::steady_clock;

// Each caller thread keeps claiming the next unclaimed call until the list runs out.
constexpr int CALLERS = 32;
constexpr int WRITE_PERCENT = 20;
// Checked with Goal::AtLeast against sequential seconds divided by concurrent seconds; for
// example, 9 s against 3 s gives exactly 3.0.
constexpr double GOAL = 3.0;

double seconds_since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Every call in order on one connection, each statement prepared once.
double run_sequential(FloorConnection& floor, std::map<std::string_view, sqlite3_stmt*>& prepared,
                      const std::vector<Call>& calls) {
    const auto start = Clock::now();
    for (const Call& call : calls) {
        // operator[] inserts a null pointer for SQL text not yet seen, so each distinct statement
        // is prepared once and then reused.
        auto& statement = prepared[call.sql];
        if (statement == nullptr)
            statement = floor.prepare(call.sql);
        // The returned row count is dropped; only the elapsed time is used.
        floor.run(statement, call.values);
    }
    return seconds_since(start);
}

struct ConcurrentRun {
    double seconds;
    int errors;
    std::string first_error;
};

ConcurrentRun run_concurrent(const CommandClient& client, const std::vector<Call>& calls) {
    // Each post-increment hands out a distinct index, so every call runs exactly once across all
    // threads.
    std::atomic<std::size_t> next{0};
    std::atomic<int> errors{0};
    std::string first_error;
    // A default-constructed flag starts clear in C++20, so test_and_set lets only the first
    // failing caller write first_error.
    std::atomic_flag error_kept;
    // The measured time includes starting and joining the 32 threads.
    const auto start = Clock::now();
    std::vector<std::thread> callers;
    for (int caller = 0; caller < CALLERS; ++caller) {
        callers.emplace_back([&] {
            for (std::size_t index = next++; index < calls.size(); index = next++) {
                const Answer answer =
                    client.call(calls[index].command, calls[index].arguments_json);
                if (!answer.ok) {
                    ++errors;
                    if (!error_kept.test_and_set())
                        first_error = calls[index].command + ": " + answer.body;
                }
            }
        });
    }
    for (auto& caller : callers)
        caller.join();
    // first_error is read only after every join, so a caller's write to it is visible here.
    return {seconds_since(start), errors.load(), first_error};
}

int run(int argc, char** argv) {
    const BenchOptions options = parse_options(argc, argv);
    const auto size = options.fixture_size();
    const auto fixture = cached_fixture(options.cache_dir, options.seed, size);
    const auto data_home = fresh_work_dir(options, "concurrency");
    const auto database = install_working_copy(fixture, data_home);
    setenv("XDG_DATA_HOME", data_home.c_str(), 1);

    const CommandClient client;
    FloorConnection floor(database);
    std::map<std::string_view, sqlite3_stmt*> prepared;
    // A smoke run does 200 calls in one pair; a full run does 10,000 calls in each of three pairs.
    const std::size_t count = options.smoke ? 200 : 10'000;
    const int pairs = options.smoke ? 1 : 3;

    std::vector<double> ratios;
    int errors = 0;
    std::string first_error;
    for (int pair = 0; pair < pairs; ++pair) {
        // A new draw each time, so that no run replays the rows the previous one wrote.
        const auto calls = mixed_calls(options.seed + static_cast<std::uint64_t>(pair), count,
                                       WRITE_PERCENT, size);
        double sequential = 0;
        ConcurrentRun concurrent{};
        // Which side goes first alternates as well.
        if (pair % 2 == 0) {
            sequential = run_sequential(floor, prepared, calls);
            concurrent = run_concurrent(client, calls);
        } else {
            concurrent = run_concurrent(client, calls);
            sequential = run_sequential(floor, prepared, calls);
        }
        errors += concurrent.errors;
        // Keeps the earliest non-empty message across all pairs.
        if (first_error.empty())
            first_error = concurrent.first_error;
        // A ratio above 1 means the concurrent callers finished sooner than the single connection.
        ratios.push_back(sequential / concurrent.seconds);
        std::printf("# pair %d: sequential %.2f s, %d callers %.2f s, %d errors\n", pair,
                    sequential, CALLERS, concurrent.seconds, concurrent.errors);
        // Flushing shows each pair's progress at once, even when stdout is a pipe.
        std::fflush(stdout);
    }

    if (errors > 0)
        std::fprintf(stderr, "concurrency_bench: %d errors, the first: %s\n", errors,
                     first_error.c_str());
    // Smoke mode only checks that every call succeeded and prints no result row.
    if (options.smoke)
        return errors == 0 ? 0 : 1;
    // Any failed call reports the row as missing, so no ratio is printed from a run that had
    // errors.
    if (errors > 0)
        print_missing("mixed_32_callers", Goal::AtLeast, GOAL,
                      std::to_string(errors) + " calls answered with an error");
    else
        print_result("mixed_32_callers", summarize(ratios), Goal::AtLeast, GOAL);
    // A full run exits 0 even after errors; the printed row carries the outcome.
    return 0;
}

} // namespace

} // namespace vurna::bench

int main(int argc, char** argv) {
    return vurna::bench::run_bench_program("concurrency_bench", vurna::bench::run, argc, argv);
}
