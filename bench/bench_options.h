#pragma once

#include "bench/fixture.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace vurna::bench {

// The options every benchmark program takes:
//   --smoke            a tiny fixture and one short pass, to prove the program runs
//   --cache-dir=PATH   where generated fixtures are kept (default: build-bench/fixtures)
//   --seed=N           the fixture's seed (default 12)
// Any other argument is left for the program (Google Benchmark's own flags, for example).
struct BenchOptions {
    bool smoke = false;
    std::filesystem::path cache_dir = "build-bench/fixtures";
    std::uint64_t seed = 12;
    std::vector<std::string> rest;

    FixtureSize fixture_size() const { return smoke ? smoke_fixture() : full_fixture(); }
};

BenchOptions parse_options(int argc, char** argv);

// Runs a benchmark program's `run`; anything it throws ends the program with status 1 and the
// error on the standard error stream, after the program's name.
int run_bench_program(const char* name, int (*run)(int, char**), int argc, char** argv);

// A fresh, empty folder for one program's working files under the cache folder.
std::filesystem::path fresh_work_dir(const BenchOptions& options, const std::string& name);

} // namespace vurna::bench
