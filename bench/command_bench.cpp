// Single commands through the whole native road (JSON text in, router, run-time, pool, JSON
// text out) against the same statement on one raw connection. Google Benchmark runs the
// repetitions, in random order across rows; inside each, ours and floor calls alternate.

#include "bench/bench_options.h"
#include "bench/command_client.h"
#include "bench/fixture.h"
#include "bench/floor_connection.h"
#include "bench/ratios.h"
#include "bench/workloads.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace vurna::bench {

namespace {

struct Row {
    std::string name;
    Call call;
    double goal; // the median ratio must stay at or below it
};

std::vector<Row> table_rows() {
    return {
        {"get_pacientes_list", list_pacientes(), 1.5},
        {"get_pacientes_search", search_pacientes("ana"), 1.15},
        {"get_consultas_200", list_consultas(PATIENT_WITH_200_CONSULTAS), 1.5},
        {"get_citas_week", list_citas(WEEK_START, WEEK_END), 1.5},
        {"create_paciente", create_paciente(1), 1.1},
        {"upsert_antecedentes", upsert_antecedentes(2, 1), 1.1},
    };
}

// Both sides must do the same work: the command answers as many rows as the statement yields
// (or, for a write, answers without error).
void check_same_work(const CommandClient& client, FloorConnection& floor, const Row& row,
                     sqlite3_stmt* statement) {
    const Answer answer = client.call(row.call.command, row.call.arguments_json);
    if (!answer.ok)
        throw std::runtime_error(row.name + ": the command failed: " + answer.body);
    const std::size_t floor_rows = floor.run(statement, row.call.values);
    if (row.call.writes)
        return;
    const auto parsed = nlohmann::json::parse(answer.body);
    if (!parsed.is_array() || parsed.size() != floor_rows)
        throw std::runtime_error(row.name + ": the command answered " +
                                 std::to_string(parsed.size()) + " rows, the statement " +
                                 std::to_string(floor_rows));
    if (floor_rows == 0)
        throw std::runtime_error(row.name + ": the fixture gives no rows to read");
    std::printf("# %s: %zu rows, reply %zu bytes\n", row.name.c_str(), floor_rows,
                answer.body.size());
}

// Collects, for every repetition of every row, the summed time of the ours calls and of the
// floor calls, kept apart in two counters.
class RatioReporter : public benchmark::BenchmarkReporter {
public:
    bool ReportContext(const Context&) override { return true; }
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration)
                continue;
            if (run.error_occurred) {
                m_errors.push_back(run.benchmark_name() + ": " + run.error_message);
                continue;
            }
            const double ours = run.counters.at("ours").value;
            const double floor = run.counters.at("floor").value;
            const double calls = static_cast<double>(run.iterations);
            auto& row = m_rows[run.run_name.function_name];
            row.ratios.push_back(ours / floor);
            row.ours_seconds.push_back(ours / calls);
            row.floor_seconds.push_back(floor / calls);
        }
    }

    struct RowTimes {
        std::vector<double> ratios;
        std::vector<double> ours_seconds;
        std::vector<double> floor_seconds;
    };

    const std::vector<std::string>& errors() const { return m_errors; }
    RowTimes times(const std::string& row) const {
        const auto found = m_rows.find(row);
        return found == m_rows.end() ? RowTimes{} : found->second;
    }

private:
    std::map<std::string, RowTimes> m_rows;
    std::vector<std::string> m_errors;
};

using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

int run(int argc, char** argv) {
    const BenchOptions options = parse_options(argc, argv);
    const auto fixture = cached_fixture(options.cache_dir, options.seed, options.fixture_size());
    const auto data_home = fresh_work_dir(options, "command");
    const auto database = install_working_copy(fixture, data_home);
    setenv("XDG_DATA_HOME", data_home.c_str(), 1);

    const CommandClient client;
    FloorConnection floor(database);
    const auto rows = table_rows();
    std::vector<sqlite3_stmt*> statements;
    for (const Row& row : rows) {
        statements.push_back(floor.prepare(row.call.sql));
        check_same_work(client, floor, row, statements.back());
    }

    // One iteration makes one call each way, the first side alternating, so that ours and the
    // floor meet the same machine load; each repetition's ratio is the quotient of their sums.
    for (std::size_t index = 0; index < rows.size(); ++index) {
        const Row& row = rows[index];
        sqlite3_stmt* statement = statements[index];
        auto* bench = benchmark::RegisterBenchmark(
            row.name.c_str(), [&client, &floor, &row, statement](benchmark::State& state) {
                double ours = 0;
                double base = 0;
                bool ours_first = false;
                for (auto _ : state) {
                    ours_first = !ours_first;
                    for (int side = 0; side < 2; ++side) {
                        const auto start = Clock::now();
                        if ((side == 0) == ours_first) {
                            const Answer answer =
                                client.call(row.call.command, row.call.arguments_json);
                            ours += seconds_since(start);
                            if (!answer.ok)
                                state.SkipWithError(answer.body.c_str());
                            benchmark::DoNotOptimize(answer.body.data());
                        } else {
                            benchmark::DoNotOptimize(floor.run(statement, row.call.values));
                            base += seconds_since(start);
                        }
                    }
                }
                state.counters["ours"] = ours;
                state.counters["floor"] = base;
            });
        bench->UseRealTime()->Unit(benchmark::kMicrosecond);
        if (options.smoke)
            bench->Iterations(1)->Repetitions(1);
        else
            bench->MinTime(row.call.writes ? 0.5 : 0.2)->Repetitions(15);
    }

    // Google Benchmark reads its flags from the command line; interleaving is always on.
    std::vector<std::string> arguments{argv[0], "--benchmark_enable_random_interleaving=true"};
    arguments.insert(arguments.end(), options.rest.begin(), options.rest.end());
    std::vector<char*> pointers;
    for (auto& argument : arguments)
        pointers.push_back(argument.data());
    int count = static_cast<int>(pointers.size());
    benchmark::Initialize(&count, pointers.data());

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    for (const auto& error : reporter.errors())
        std::fprintf(stderr, "error: %s\n", error.c_str());
    for (const Row& row : rows) {
        const auto times = reporter.times(row.name);
        const auto summary = summarize(times.ratios);
        std::printf("# %s: ours %.1f us, floor %.1f us (medians)\n", row.name.c_str(),
                    summarize(times.ours_seconds).median * 1e6,
                    summarize(times.floor_seconds).median * 1e6);
        if (!options.smoke)
            print_result(row.name, summary, Goal::AtMost, row.goal);
        else if (summary.count != 1)
            throw std::runtime_error(row.name + ": no measurement");
    }
    std::printf("# checksum %llu\n", static_cast<unsigned long long>(floor.checksum()));
    return reporter.errors().empty() ? 0 : 1;
}

} // namespace

} // namespace vurna::bench

int main(int argc, char** argv) {
    return vurna::bench::run_bench_program("command_bench", vurna::bench::run, argc, argv);
}
