// Preloaded into the desktop program by the start-up benchmark (LD_PRELOAD), so that the
// program itself stays unchanged: when a statement reading the doctor profile first steps to
// its result, the monotonic clock is written to the file named by VURNA_BENCH_PROBE_FILE.
// That is the moment the first get_medico_perfil has its answer.

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dlfcn.h>
#include <sqlite3.h>

namespace {

using StepFunction = int (*)(sqlite3_stmt*);

std::atomic<bool> g_recorded{false};
const char* g_probe_file = nullptr;

StepFunction real_step() {
    static const auto step = reinterpret_cast<StepFunction>(dlsym(RTLD_NEXT, "sqlite3_step"));
    return step;
}

bool reads_profile(sqlite3_stmt* statement) {
    const char* sql = sqlite3_sql(statement);
    return sql != nullptr && std::strncmp(sql, "SELECT", 6) == 0 &&
           std::strstr(sql, "FROM medico_perfil WHERE id = 1") != nullptr &&
           std::strstr(sql, "COUNT(*)") == nullptr;
}

void record_now() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    if (std::FILE* file = std::fopen(g_probe_file, "w")) {
        std::fprintf(file, "%lld\n",
                     static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec);
        std::fclose(file);
    }
}

// Only the program is probed, not the web engine's processes that it starts.
__attribute__((constructor)) void take_settings() {
    g_probe_file = std::getenv("VURNA_BENCH_PROBE_FILE");
    unsetenv("LD_PRELOAD");
}

} // namespace

extern "C" int sqlite3_step(sqlite3_stmt* statement) {
    const int result = real_step()(statement);
    if (g_probe_file != nullptr && !g_recorded.load(std::memory_order_relaxed) &&
        (result == SQLITE_ROW || result == SQLITE_DONE) && reads_profile(statement) &&
        !g_recorded.exchange(true))
        record_now();
    return result;
}
