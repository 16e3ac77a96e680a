#include "testhost/http_host.h"

#include "shell/bridge.h"
#include "shell/url_text.h"

#include "json/json_writer.h"
#include <future>
#include <httplib.h>
#include <memory>

namespace vurna::testhost {

namespace {

constexpr const char* JSON_TYPE = "application/json";

struct Answer {
    bool ok = false;
    std::string body;
};

// The HTML with the bridge script as the first script of its head.
std::string with_bridge(std::string html, std::string_view invoke_key) {
    const std::string script = "<script>" + shell::bridge_script(invoke_key) + "</script>";
    const std::size_t head = html.find("<head>");
    html.insert(head == std::string::npos ? 0 : head + 6, script);
    return html;
}

} // namespace

HttpHost::HttpHost(const shell::CallGate& gate, shell::WebAssetTable assets, std::string origin)
    : m_gate(gate), m_assets(assets), m_origin(std::move(origin)) {
}

void HttpHost::install(httplib::Server& server) {
    // The pattern matches any byte, a percent-encoded line break included; the name is
    // decoded from the raw target so that every byte of it reaches the gate.
    server.Post(
        R"(/ipc/[\s\S]*)", [this](const httplib::Request& request, httplib::Response& response) {
            const std::string_view target = request.target;
            std::string_view encoded = target.substr(shell::IPC_PATH_PREFIX.size());
            encoded = encoded.substr(0, encoded.find('?'));
            std::string name = shell::to_utf8_lossy(shell::percent_decode(encoded));
            std::optional<std::string> key;
            if (request.has_header(std::string(shell::INVOKE_KEY_HEADER).c_str()))
                key = request.get_header_value(std::string(shell::INVOKE_KEY_HEADER).c_str());

            auto promise = std::make_shared<std::promise<Answer>>();
            std::future<Answer> answer = promise->get_future();
            shell::ReplyHandle reply([promise](bool ok, std::string body) {
                promise->set_value(Answer{ok, std::move(body)});
            });
            shell::GateOutcome outcome;
            {
                std::lock_guard lock(m_receiving);
                outcome = m_gate.receive(std::move(name), key, request.body, std::move(reply));
            }
            if (outcome == shell::GateOutcome::Dropped) {
                response.status = 403;
                return;
            }
            try {
                Answer got = answer.get();
                response.status = got.ok ? 200 : 400;
                if (got.ok) {
                    response.set_content(std::move(got.body), JSON_TYPE);
                } else {
                    std::string text;
                    json::append_string(text, got.body);
                    response.set_content(std::move(text), JSON_TYPE);
                }
            } catch (const std::future_error&) {
                // A call left unanswered (its task was dropped): HTTP must still answer.
                response.status = 500;
                response.set_content("call left unanswered", "text/plain");
            }
        });

    server.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
        shell::WebFileResponse file = shell::serve_web_file(m_assets, request.target, m_origin);
        response.status = file.status;
        for (const auto& [name, value] : file.headers)
            response.set_header(name.c_str(), value);
        if (file.content_type.starts_with("text/html"))
            file.body = with_bridge(std::move(file.body), m_gate.key().text());
        response.set_content(std::move(file.body), file.content_type.c_str());
    });
}

shell::CallGate::PluginHandler test_plugins(std::optional<std::string> save_path) {
    return [save_path = std::move(save_path)](std::string_view name, const nlohmann::json&,
                                              shell::ReplyHandle reply) {
        if (name != "dialog|save") {
            reply.reject("plugin:" + std::string(name) + " is not provided by the test host");
            return;
        }
        std::string out;
        if (save_path)
            json::append_string(out, *save_path);
        else
            json::append_null(out);
        reply.resolve(std::move(out));
    };
}

} // namespace vurna::testhost
