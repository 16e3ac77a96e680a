/*
 * Parses the command line every benchmark shares, runs a program's body so that any exception
 * becomes exit status 1, and makes an empty work folder per program. Call parse_options first,
 * because fresh_work_dir reads its cache folder and smoke flag.
 */
#include "bench/bench_options.h"

#include <cstdio>
#include <exception>
#include <string_view>

namespace vurna::bench {

BenchOptions parse_options(int argc, char** argv) {
    BenchOptions options;
    // Arguments are matched in order, so a later --seed= or --cache-dir= overrides an earlier one.
    // A seed that is not a number makes std::stoull throw, which run_bench_program turns into
    // status 1.
    for (int index = 1; index < argc; ++index) {
        const std::string_view argument = argv[index];
        if (argument == "--smoke")
            options.smoke = true;
        else if (argument.starts_with("--cache-dir="))
            options.cache_dir = argument.substr(12);
        else if (argument.starts_with("--seed="))
            options.seed = std::stoull(std::string(argument.substr(7)));
        else
            options.rest.emplace_back(argument);
    }
    return options;
}

int run_bench_program(const char* name, int (*run)(int, char**), int argc, char** argv) {
    try {
        return run(argc, argv);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s: %s\n", name, error.what());
        return 1;
    }
}

std::filesystem::path fresh_work_dir(const BenchOptions& options, const std::string& name) {
    // For example, with the default cache folder, name "command" and --smoke, this gives
    // <cwd>/build-bench/fixtures/work-command-smoke, and anything left there before is deleted.
    auto dir = std::filesystem::absolute(options.cache_dir) /
               ("work-" + name + (options.smoke ? "-smoke" : ""));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

} // namespace vurna::bench
