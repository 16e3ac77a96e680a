// Start-up time and peak memory of the desktop program against the least WebKitGTK program
// (floor_window), both under one Xvfb server, started in alternation with fresh data folders.
//
// Start-up: from just before the process is started to the moment its page's first call is
// answered on the native side: for the program, the first get_medico_perfil row (seen by a
// preloaded probe around sqlite3_step, the program unchanged); for the floor, the arrival of
// its page's one POST. Memory: the peak resident size (VmHWM) of the program's own process,
// not of the web engine's helper processes, once the main screen has settled.

#include "bench/bench_options.h"
#include "bench/fixture.h"
#include "bench/ratios.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace vurna::bench {

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// How long the main screen is given to load its data before the memory is read.
constexpr auto SETTLE = 3s;
constexpr auto START_LIMIT = 60s;

std::int64_t monotonic_ns() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec;
}

// Starts `argv` in a process group of its own with exactly `environment`; stdout and stderr go
// to `log`.
pid_t spawn(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
            const fs::path& log, int extra_fd = -1) {
    std::vector<char*> args;
    for (const auto& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    std::vector<char*> env;
    for (const auto& entry : environment)
        env.push_back(const_cast<char*>(entry.c_str()));
    env.push_back(nullptr);
    const pid_t child = fork();
    if (child < 0)
        throw std::runtime_error("fork failed");
    if (child == 0) {
        setpgid(0, 0);
        const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (out >= 0) {
            dup2(out, STDOUT_FILENO);
            dup2(out, STDERR_FILENO);
        }
        if (extra_fd >= 0)
            dup2(extra_fd, 3);
        execve(args[0], args.data(), env.data());
        _exit(127);
    }
    return child;
}

void stop(pid_t child) {
    kill(-child, SIGTERM);
    for (int waited = 0; waited < 100; ++waited) {
        if (waitpid(child, nullptr, WNOHANG) == child)
            return;
        std::this_thread::sleep_for(50ms);
    }
    kill(-child, SIGKILL);
    waitpid(child, nullptr, 0);
}

std::optional<std::int64_t> read_probe(const fs::path& file) {
    std::ifstream in(file);
    long long value = 0;
    if (in >> value)
        return value;
    return std::nullopt;
}

// The peak resident size of a live process, in kB.
double peak_resident_kb(pid_t process) {
    std::ifstream status("/proc/" + std::to_string(process) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6));
    }
    throw std::runtime_error("no VmHWM for process " + std::to_string(process));
}

// An Xvfb server for the whole run on a free display, started by scripts/ready-display: the
// number comes once a client has been served there, and the server does not reset when one
// program leaves and the next comes.
class VirtualDisplay {
public:
    // Now and then no display becomes ready; a fresh server is tried then.
    explicit VirtualDisplay(const fs::path& log) {
        for (int attempt = 0; attempt < 3; ++attempt) {
            if (start(log))
                return;
        }
        throw std::runtime_error("Xvfb did not start; see " + log.string());
    }
    ~VirtualDisplay() { stop(m_server); }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    const std::string& name() const { return m_display; }

private:
    bool start(const fs::path& log) {
        int fds[2];
        if (pipe(fds) != 0)
            throw std::runtime_error("pipe failed");
        m_server = spawn({VURNA_BENCH_READY_DISPLAY, "-screen", "0", "1920x1080x24"},
                         {"PATH=/usr/bin:/bin"}, log, fds[1]);
        close(fds[1]);
        std::string number;
        char byte = 0;
        while (read(fds[0], &byte, 1) == 1 && byte != '\n')
            number.push_back(byte);
        close(fds[0]);
        if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos) {
            stop(m_server);
            return false;
        }
        m_display = ":" + number;
        return true;
    }

    pid_t m_server = -1;
    std::string m_display;
};

struct Program {
    std::string name;
    fs::path executable;
    bool preload_probe;
};

struct Sample {
    double start_seconds;
    double peak_kb;
};

Sample run_once(const Program& program, const std::string& display, const fs::path& run_dir,
                const fs::path& database) {
    fs::remove_all(run_dir);
    for (const char* folder : {"home", "data/vurna", "cache", "config", "runtime"})
        fs::create_directories(run_dir / folder);
    fs::permissions(run_dir / "runtime", fs::perms::owner_all);
    // The program finds the fixture where it looks for its database; only reads happen.
    fs::create_hard_link(database, run_dir / "data/vurna/vurna.db");
    const fs::path probe = run_dir / "probe";
    std::vector<std::string> environment{
        "PATH=/usr/bin:/bin",
        "DISPLAY=" + display,
        "HOME=" + (run_dir / "home").string(),
        "XDG_DATA_HOME=" + (run_dir / "data").string(),
        "XDG_CACHE_HOME=" + (run_dir / "cache").string(),
        "XDG_CONFIG_HOME=" + (run_dir / "config").string(),
        "XDG_RUNTIME_DIR=" + (run_dir / "runtime").string(),
        "NO_AT_BRIDGE=1",
        "VURNA_BENCH_PROBE_FILE=" + probe.string(),
    };
    if (program.preload_probe)
        environment.push_back("LD_PRELOAD=" + std::string(VURNA_BENCH_PROBE_LIBRARY));

    const std::int64_t started = monotonic_ns();
    const pid_t child = spawn({program.executable.string()}, environment, run_dir / "log");
    std::optional<std::int64_t> answered;
    while (!(answered = read_probe(probe))) {
        if (waitpid(child, nullptr, WNOHANG) == child)
            throw std::runtime_error(program.name + " ended before its first answer; see " +
                                     (run_dir / "log").string());
        if (monotonic_ns() - started > std::chrono::nanoseconds(START_LIMIT).count()) {
            stop(child);
            throw std::runtime_error(program.name + " gave no first answer within a minute");
        }
        std::this_thread::sleep_for(2ms);
    }
    std::this_thread::sleep_for(SETTLE);
    const double peak = peak_resident_kb(child);
    stop(child);
    return {static_cast<double>(*answered - started) / 1e9, peak};
}

int run(int argc, char** argv) {
    const BenchOptions options = parse_options(argc, argv);
    const auto fixture = cached_fixture(options.cache_dir, options.seed, options.fixture_size());
    const auto work = fresh_work_dir(options, "desktop");
    const auto database = install_working_copy(fixture, work / "fixture");

    const VirtualDisplay display(work / "xvfb.log");
    const Program ours{"vurna", VURNA_BENCH_PROGRAM, true};
    const Program floor{"floor_window", VURNA_BENCH_FLOOR_WINDOW, false};
    // The first pair warms the file cache and is not counted.
    const int pairs = options.smoke ? 1 : 9;
    std::vector<double> start_ratios;
    std::vector<double> memory_ratios;
    for (int pair = 0; pair < pairs; ++pair) {
        Sample mine{};
        Sample base{};
        if (pair % 2 == 0) {
            mine = run_once(ours, display.name(), work / "run", database);
            base = run_once(floor, display.name(), work / "run", database);
        } else {
            base = run_once(floor, display.name(), work / "run", database);
            mine = run_once(ours, display.name(), work / "run", database);
        }
        std::printf("# pair %d: start %.3f s / %.3f s, peak %.0f kB / %.0f kB (ours / floor)\n",
                    pair, mine.start_seconds, base.start_seconds, mine.peak_kb, base.peak_kb);
        std::fflush(stdout);
        if (pair == 0 && !options.smoke)
            continue;
        start_ratios.push_back(mine.start_seconds / base.start_seconds);
        memory_ratios.push_back(mine.peak_kb / base.peak_kb);
    }
    if (!options.smoke) {
        print_result("cold_start_first_answer", summarize(start_ratios), Goal::AtMost, 1.15);
        print_result("peak_memory_main_screen", summarize(memory_ratios), Goal::AtMost, 1.2);
    }
    return 0;
}

} // namespace

} // namespace vurna::bench

int main(int argc, char** argv) {
    return vurna::bench::run_bench_program("desktop_bench", vurna::bench::run, argc, argv);
}
