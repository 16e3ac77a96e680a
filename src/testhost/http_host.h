#pragma once

#include "shell/call_gate.h"
#include "shell/web_files.h"

#include <mutex>
#include <optional>
#include <string>

namespace httplib {
class Server;
}

namespace vurna::testhost {

// Puts the program's page files and command calls behind an HTTP server: GET serves the
// page files (HTML with the bridge script), POST /ipc/<name> passes a call through the gate.
class HttpHost {
public:
    // `origin` is the page's origin, "http://127.0.0.1:PORT".
    HttpHost(const shell::CallGate& gate, shell::WebAssetTable assets, std::string origin);

    // Installs the handlers on `server`.
    void install(httplib::Server& server);

private:
    const shell::CallGate& m_gate;
    shell::WebAssetTable m_assets;
    std::string m_origin;
    // Calls are received one at a time, as the desktop program receives them on its main
    // thread; their replies are awaited outside the lock.
    std::mutex m_receiving;
};

// Answers the test host's plug-in calls: "dialog|save" with `save_path` (or null); every other
// granted plug-in command with an error, since the test host has no plug-ins.
shell::CallGate::PluginHandler test_plugins(std::optional<std::string> save_path);

} // namespace vurna::testhost
