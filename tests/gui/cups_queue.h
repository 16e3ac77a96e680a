#pragma once

// A CUPS daemon of a test's own, in the test's folder (its configuration, spool, logs and a Unix
// socket), with one queue on the Generic PostScript driver that prints into a file there. The
// machine's own CUPS set-up is never read or written. The daemon stops with the object, and with
// the test's process if that dies first.
#include "main_loop.h"
#include "program_window.h"

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace vurna::gui_test {

// The attributes of a CUPS control file (an IPP message): each name with its raw values.
using IppAttributes = std::map<std::string, std::vector<std::string>>;

inline IppAttributes read_ipp_attributes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    IppAttributes attributes;
    const auto number = [&](std::size_t at) {
        return (std::size_t(std::uint8_t(data[at])) << 8) | std::uint8_t(data[at + 1]);
    };
    std::string name;
    // After the version, the operation and the request's number: groups of attributes, each
    // value a tag, its name's length and name (none for a further value) and its length and value.
    for (std::size_t at = 8; at < data.size();) {
        const auto tag = std::uint8_t(data[at]);
        if (tag == 0x03) // the end of the attributes
            break;
        if (tag < 0x10) {
            ++at;
            continue;
        }
        if (at + 3 > data.size())
            break;
        const std::size_t name_length = number(at + 1);
        if (at + 5 + name_length > data.size())
            break;
        if (name_length > 0)
            name = data.substr(at + 3, name_length);
        const std::size_t value_at = at + 3 + name_length;
        const std::size_t value_length = number(value_at);
        attributes[name].push_back(data.substr(value_at + 2, value_length));
        at = value_at + 2 + value_length;
    }
    return attributes;
}

// An IPP integer or enumeration value.
inline int ipp_integer(const std::string& value) {
    if (value.size() != 4)
        throw std::runtime_error("not an IPP integer");
    int result = 0;
    for (const char byte : value)
        result = (result << 8) | std::uint8_t(byte);
    return result;
}

inline std::string quoted(const std::filesystem::path& path) {
    return "'" + path.string() + "'";
}

// A child process that is ended with its owner, and with the owner's process if that dies first.
class ChildProcess {
public:
    explicit ChildProcess(std::vector<std::string> command) {
        std::vector<char*> argv;
        for (std::string& word : command)
            argv.push_back(word.data());
        argv.push_back(nullptr);
        const pid_t parent = ::getpid();
        m_pid = ::fork();
        if (m_pid < 0)
            throw std::runtime_error("no process for " + command.front());
        if (m_pid == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGTERM);
            if (::getppid() != parent)
                ::_exit(1);
            ::execv(argv.front(), argv.data());
            ::_exit(127);
        }
    }
    ~ChildProcess() {
        if (m_pid <= 0)
            return;
        ::kill(m_pid, SIGTERM);
        int status = 0;
        ::waitpid(m_pid, &status, 0);
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // The exit status, once the process has ended.
    std::optional<int> ended() {
        int status = 0;
        if (m_pid <= 0 || ::waitpid(m_pid, &status, WNOHANG) != m_pid)
            return std::nullopt;
        m_pid = -1;
        return status;
    }

private:
    pid_t m_pid = -1;
};

class CupsQueue {
public:
    // What a finished job left: the document the queue received, what its printer got, and the
    // job's attributes.
    struct Job {
        std::filesystem::path received; // the document as the program sent it
        std::filesystem::path printed;  // what the device wrote, copied aside
        IppAttributes attributes;
    };

    explicit CupsQueue(std::filesystem::path folder)
        : m_folder(std::move(folder)), m_daemon(start_daemon()) {
        const bool running = pump_until(
            [&] {
                if (const auto status = m_daemon.ended())
                    fail("cupsd exited with status " + std::to_string(*status));
                return output_of("timeout 10 lpstat -h " + quoted(socket()) + " -r 2>&1")
                           .find("scheduler is running") != std::string::npos;
            },
            std::chrono::seconds(60));
        if (!running)
            fail("cupsd did not answer on " + socket().string());
        const std::string added = output_of(
            "timeout 60 lpadmin -h " + quoted(socket()) + " -p " + NAME + " -E -v file://" +
            device().string() + " -m drv:///sample.drv/generic.ppd 2>&1 && timeout 30 lpstat -h " +
            quoted(socket()) + " -p " + NAME + " -a 2>&1");
        if (added.find("enabled") == std::string::npos ||
            added.find("accepting") == std::string::npos)
            fail("the queue was not added:\n" + added);
    }

    CupsQueue(const CupsQueue&) = delete;
    CupsQueue& operator=(const CupsQueue&) = delete;

    static constexpr const char* NAME = "Vurna_Cola";

    std::filesystem::path socket() const { return m_folder / "cups.sock"; }

    // Waits for the job numbered `id` (the daemon numbers them from 1) to end, printed.
    Job finished_job(int id) {
        char number[16];
        std::snprintf(number, sizeof number, "%05d", id);
        const auto control = spool() / (std::string("c") + number);
        IppAttributes attributes;
        int state = 0;
        const bool ended = pump_until(
            [&] {
                attributes = read_ipp_attributes(control);
                const auto found = attributes.find("job-state");
                state = found != attributes.end() && !found->second.empty()
                            ? ipp_integer(found->second.front())
                            : 0;
                return state >= 6; // stopped, canceled, aborted or completed
            },
            std::chrono::seconds(180));
        if (!ended || state != 9)
            fail("job " + std::to_string(id) + " did not complete (state " + std::to_string(state) +
                 ")");
        Job job{spool() / (std::string("d") + number + "-001"),
                m_folder / (std::string("printed-") + number + ".ps"), std::move(attributes)};
        std::filesystem::copy_file(device(), job.printed,
                                   std::filesystem::copy_options::overwrite_existing);
        return job;
    }

    // The daemon's errors and what its filters said, for a failure's message.
    std::string log() const {
        return output_of(
            "grep -E '^[EW] |\\[Job [0-9]+\\] [A-Z][a-z]+ .*(denied|rror|not |nable)' " +
            quoted(error_log()));
    }

private:
    std::filesystem::path spool() const { return m_folder / "spool"; }
    std::filesystem::path device() const { return m_folder / "out" / "printed.ps"; }
    std::filesystem::path error_log() const { return m_folder / "log" / "error_log"; }

    [[noreturn]] void fail(const std::string& what) const {
        throw std::runtime_error("CUPS: " + what + "\ncupsd's error log:\n" + log());
    }

    // Writes the daemon's configuration into the folder and starts it in the foreground.
    ChildProcess start_daemon() const {
        namespace fs = std::filesystem;
        // The filters run as user lp: they read the spool and write the output and temporary files.
        for (const char* sub : {"conf", "spool/tmp", "cache", "state", "log", "out"})
            fs::create_directories(m_folder / sub);
        fs::permissions(m_folder, fs::perms(0755));
        fs::permissions(spool() / "tmp", fs::perms(01777));
        fs::permissions(m_folder / "out", fs::perms(0777));
        const fs::path conf = m_folder / "conf" / "cupsd.conf";
        const fs::path files = m_folder / "conf" / "cups-files.conf";
        std::ofstream(conf)
            << "Listen " << socket().string() << "\n"
            << "LogLevel debug\nBrowsing No\nWebInterface No\nDefaultAuthType None\n"
               "PreserveJobFiles Yes\nPreserveJobHistory Yes\n"
               // A job's attributes are written to its control file as soon as they change.
               "DirtyCleanInterval 0\n"
               "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n";
        std::ofstream(files) << "ServerRoot " << (m_folder / "conf").string() << "\n"
                             << "RequestRoot " << spool().string() << "\n"
                             << "TempDir " << (spool() / "tmp").string() << "\n"
                             << "CacheDir " << (m_folder / "cache").string() << "\n"
                             << "StateDir " << (m_folder / "state").string() << "\n"
                             << "ErrorLog " << error_log().string() << "\n"
                             << "AccessLog " << (m_folder / "log" / "access_log").string() << "\n"
                             << "PageLog " << (m_folder / "log" / "page_log").string() << "\n"
                             << "FileDevice Yes\n";
        return ChildProcess({"/usr/sbin/cupsd", "-f", "-c", conf.string(), "-s", files.string()});
    }

    std::filesystem::path m_folder;
    ChildProcess m_daemon;
};

} // namespace vurna::gui_test
