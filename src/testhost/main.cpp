// vurna-testhost: the program's core behind an HTTP server on 127.0.0.1, for page tests in a
// browser and black-box command tests.
//
//   vurna-testhost [--port N] [--save-path PATH]
//
// It prints "VURNA_TESTHOST url=http://127.0.0.1:PORT/ key=KEY" once it listens, and serves
// until SIGTERM or SIGINT.

#include "db/database.h"
#include "router.h"
#include "runtime/async_runtime.h"
#include "shell/call_gate.h"
#include "shell/managed_state.h"
#include "shell/web_assets.h"
#include "testhost/http_host.h"

#include <atomic>
#include <charconv>
#include <csignal>
#include <cstdlib>
#include <httplib.h>
#include <iostream>
#include <optional>
#include <pthread.h>
#include <string>
#include <string_view>
#include <thread>

namespace {

struct Options {
    int port = 0;
    std::optional<std::string> save_path;
};

std::optional<Options> parse_options(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        if (i + 1 >= argc)
            return std::nullopt;
        const std::string_view value = argv[++i];
        if (option == "--port") {
            const auto [end, error] =
                std::from_chars(value.data(), value.data() + value.size(), options.port);
            if (error != std::errc() || end != value.data() + value.size() || options.port < 0 ||
                options.port > 65535)
                return std::nullopt;
        } else if (option == "--save-path") {
            options.save_path = std::string(value);
        } else {
            return std::nullopt;
        }
    }
    return options;
}

} // namespace

int main(int argc, char** argv) {
    const auto options = parse_options(argc, argv);
    if (!options) {
        std::cerr << "usage: vurna-testhost [--port N] [--save-path PATH]\n";
        return 2;
    }

    // Only the waiting thread below takes the stop signals; every thread started later
    // inherits this mask.
    sigset_t stop_signals;
    sigemptyset(&stop_signals);
    sigaddset(&stop_signals, SIGTERM);
    sigaddset(&stop_signals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);

    auto pool = vurna::db::init_db();
    if (!pool) {
        std::cerr << "Error al inicializar la base de datos: " << pool.error().debug() << '\n';
        return 101;
    }
    vurna::shell::ManagedState state;
    state.register_pool(std::move(pool).value());

    const vurna::shell::CallGate gate(
        vurna::shell::InvokeKey::generate(),
        [&state](vurna::shell::CommandCall call) {
            return vurna::dispatch_command(std::move(call), state);
        },
        vurna::testhost::test_plugins(options->save_path));

    httplib::Server server;
    // An answer leaves in small writes (head, then body). With Nagle's algorithm the last one
    // waits for the client's delayed acknowledgement, some 30 ms per call on a kept-alive
    // connection. Accepted sockets take the option from the listening one, set at bind.
    server.set_tcp_nodelay(true);
    const int port = options->port == 0
                         ? server.bind_to_any_port("127.0.0.1")
                         : (server.bind_to_port("127.0.0.1", options->port) ? options->port : -1);
    if (port < 0) {
        std::cerr << "vurna-testhost: cannot listen on 127.0.0.1 port " << options->port << '\n';
        return 1;
    }
    const std::string origin = "http://127.0.0.1:" + std::to_string(port);
    vurna::testhost::HttpHost host(gate, vurna::shell::embedded_web_assets(), origin);
    host.install(server);

    std::atomic<bool> listening_ended = false;
    std::thread stopper([&] {
        int received = 0;
        sigwait(&stop_signals, &received);
        // Stopping a server that has not started listening yet would be lost.
        while (!server.is_running() && !listening_ended)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        if (!listening_ended)
            server.stop();
    });

    std::cout << "VURNA_TESTHOST url=" << origin << "/ key=" << gate.key().text() << std::endl;
    server.listen_after_bind();
    listening_ended = true;
    pthread_kill(stopper.native_handle(), SIGTERM);
    stopper.join();

    // No task may outlive the state it reads.
    vurna::async_runtime().stop();
    vurna::async_runtime().join();
    return 0;
}
