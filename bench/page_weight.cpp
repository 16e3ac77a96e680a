// The page's weight as the build embedded it: the decoded size of the script bundle (every
// embedded .js file) and the stored (Brotli) size of all embedded files, each divided by the
// reference figures.

#include "bench/bench_options.h"
#include "bench/ratios.h"
#include "shell/web_assets.h"

#include <cstdio>
#include <stdexcept>
#include <string_view>

namespace vurna::bench {

namespace {

constexpr double REFERENCE_SCRIPT_DECODED = 524'760;
constexpr double REFERENCE_STORED_TOTAL = 170'048;
constexpr double GOAL = 0.8;

int run(int argc, char** argv) {
    const BenchOptions options = parse_options(argc, argv);
    const shell::WebAssetTable table = shell::embedded_web_assets();
    std::size_t script_decoded = 0;
    std::size_t stored_total = 0;
    for (const shell::WebFile& file : table.files) {
        stored_total += file.brotli.size();
        if (!file.path.ends_with(".js"))
            continue;
        const auto decoded = shell::find_web_file(table, file.path);
        if (!decoded)
            throw std::runtime_error("cannot decode " + std::string(file.path));
        script_decoded += decoded->size();
    }
    if (table.files.empty())
        throw std::runtime_error("the build embedded no page files");
    std::printf("# %zu files; scripts %zu bytes decoded; %zu bytes stored\n", table.files.size(),
                script_decoded, stored_total);
    if (options.smoke)
        return 0;
    const auto ratio = [](double value) { return summarize({value}); };
    print_result("page_script_decoded",
                 ratio(static_cast<double>(script_decoded) / REFERENCE_SCRIPT_DECODED),
                 Goal::AtMost, GOAL);
    print_result("page_stored_total",
                 ratio(static_cast<double>(stored_total) / REFERENCE_STORED_TOTAL), Goal::AtMost,
                 GOAL);
    return 0;
}

} // namespace

} // namespace vurna::bench

int main(int argc, char** argv) {
    return vurna::bench::run_bench_program("page_weight", vurna::bench::run, argc, argv);
}
