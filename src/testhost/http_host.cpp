#include "testhost/http_host.h"

#include "shell/bridge.h"

#include "json/json_writer.h"
#include <future>
#include <httplib.h>
#include <memory>

namespace vurna::testhost {

namespace {

// The HTML with the bridge script as the first script of its head.
std::string with_bridge(std::string html, std::string_view invoke_key) {
    const std::string script = "<script>" + shell::bridge_script(invoke_key) + "</script>";
    const std::size_t head = html.find("<head>");
    html.insert(head == std::string::npos ? 0 : head + 6, script);
    return html;
}

std::optional<std::string_view> header(const httplib::Request& request, std::string_view name) {
    const auto found = request.headers.find(std::string(name));
    if (found == request.headers.end())
        return std::nullopt;
    return found->second;
}

// Writes `body` as it is. cpp-httplib compresses a body given by set_content for every client
// that accepts Brotli, at the encoder's slowest quality and anew for each request: the page's
// script alone took over a second per opened tab, and several seconds on a busy machine, before
// the tab could reach its load event. A body of known length from a content provider goes out
// unchanged, as the desktop program's answers do.
void set_unchanged_content(httplib::Response& response, std::string body,
                           const std::string& content_type) {
    if (body.empty()) {
        response.set_content(body, content_type);
        return;
    }
    auto held = std::make_shared<const std::string>(std::move(body));
    response.set_content_provider(
        held->size(), content_type,
        [held](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
            return sink.write(held->data() + offset, length);
        });
}

} // namespace

HttpHost::HttpHost(const shell::CallGate& gate, shell::WebAssetTable assets, std::string origin)
    : m_gate(gate), m_pages(assets, std::move(origin), gate) {
}

void HttpHost::install(httplib::Server& server) {
    const auto handler = [this](const httplib::Request& request, httplib::Response& response) {
        const shell::PageRequest page_request{
            request.method, request.target, header(request, "Origin"),
            header(request, shell::INVOKE_KEY_HEADER), request.body};
        auto promise = std::make_shared<std::promise<shell::WebFileResponse>>();
        std::future<shell::WebFileResponse> answer = promise->get_future();
        shell::RequestFate fate;
        {
            std::lock_guard lock(m_receiving);
            fate = m_pages.handle(page_request, [promise](shell::WebFileResponse answered) {
                promise->set_value(std::move(answered));
            });
        }
        if (fate == shell::RequestFate::Dropped) {
            // HTTP cannot leave a request unanswered: an empty refusal stands for silence.
            response.status = 403;
            return;
        }
        shell::WebFileResponse file;
        try {
            file = answer.get();
        } catch (const std::future_error&) {
            response.status = 500;
            set_unchanged_content(response, "call left unanswered", "text/plain");
            return;
        }
        response.status = file.status;
        for (const auto& [name, value] : file.headers)
            response.set_header(name.c_str(), value);
        if (request.method == "GET" && file.content_type.starts_with("text/html"))
            file.body = with_bridge(std::move(file.body), m_gate.key().text());
        set_unchanged_content(response, std::move(file.body), file.content_type);
    };
    // The patterns match any byte, a percent-encoded line break included; the page server
    // reads the name from the raw target.
    server.Get(R"([\s\S]*)", handler);
    server.Post(R"([\s\S]*)", handler);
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
