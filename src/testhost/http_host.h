#pragma once

#include "shell/call_gate.h"
#include "shell/page_server.h"

#include <mutex>
#include <optional>
#include <string>

namespace httplib {
class Server;
}

namespace vurna::testhost {

// Puts the desktop program's page server behind HTTP: GET serves the page files (an HTML
// answer also loads the bridge, which the desktop program injects by other means), POST
// /ipc/<name> passes a call through the gate.
class HttpHost {
public:
    // `origin` is the page's origin, "http://127.0.0.1:PORT".
    HttpHost(const shell::CallGate& gate, shell::WebAssetTable assets, std::string origin);

    // Installs the handlers on `server`.
    void install(httplib::Server& server);

private:
    const shell::CallGate& m_gate;
    shell::PageServer m_pages;
    // Requests are received one at a time, as the desktop program receives them on its main
    // thread; answers from the run-time are awaited outside the lock.
    std::mutex m_receiving;
};

// Answers the test host's plug-in calls: "dialog|save" with `save_path` (or null); every other
// granted plug-in command with an error, since the test host has no plug-ins.
shell::CallGate::PluginHandler test_plugins(std::optional<std::string> save_path);

} // namespace vurna::testhost
