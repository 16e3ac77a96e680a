/*
 * Serves the page's requests: POSTs under the call prefix go through the call gate, and everything
 * else is answered from the compiled-in file table. A call first has its Origin checked, then its
 * name is decoded and it reaches the gate with a reply handle. That handle wraps the responder, so
 * the gate's later answer becomes an HTTP response. Both call outcomes name the own origin in
 * Access-Control-Allow-Origin.
 */
#include "shell/page_server.h"

#include "shell/bridge.h"
#include "shell/url_text.h"

#include <nlohmann/json.hpp>

namespace vurna::shell {
namespace {

// A 403 with an empty body that still names the own origin, so the page can read the refusal's
// status.
WebFileResponse refused(std::string_view origin) {
    WebFileResponse response;
    response.status = 403;
    response.content_type = "text/plain";
    response.headers.emplace_back("Access-Control-Allow-Origin", std::string(origin));
    return response;
}

} // namespace

PageServer::PageServer(WebAssetTable files, std::string origin, const CallGate& gate)
    : m_files(files), m_origin(std::move(origin)), m_gate(gate) {
}

RequestFate PageServer::handle(const PageRequest& request, Responder respond) const {
    const std::string_view path = uri_path(request.uri);
    if (request.method == "POST" && path.starts_with(IPC_PATH_PREFIX))
        return receive_call(request, path, std::move(respond));
    // Every other request, including a GET under the call prefix, is treated as a file request.
    respond(serve_web_file(m_files, request.uri, m_origin));
    return RequestFate::Answered;
}

RequestFate PageServer::receive_call(const PageRequest& request, std::string_view path,
                                     Responder respond) const {
    // The engine sets Origin on every request that crosses origins; a page of another origin
    // never reaches the gate, whatever key it carries.
    if (request.origin_header && *request.origin_header != m_origin) {
        respond(refused(m_origin));
        return RequestFate::Answered;
    }
    // The name is percent-decoded after the prefix, and invalid UTF-8 is made valid rather than
    // rejected.
    std::string name = to_utf8_lossy(percent_decode(path.substr(IPC_PATH_PREFIX.size())));
    ReplyHandle reply([respond = std::move(respond), origin = m_origin](bool ok, std::string body) {
        respond(call_reply_response(ok, std::move(body), origin));
    });
    const GateOutcome outcome =
        m_gate.receive(std::move(name), request.invoke_key, request.body, std::move(reply));
    // On Dropped, the reply handle stays with the gate and `respond` is never called.
    return outcome == GateOutcome::Dropped ? RequestFate::Dropped : RequestFate::Answered;
}

WebFileResponse call_reply_response(bool ok, std::string body, std::string_view origin) {
    WebFileResponse response;
    response.status = ok ? 200 : 400;
    response.content_type = "application/json";
    response.headers.emplace_back("Access-Control-Allow-Origin", std::string(origin));
    // An error text is turned into a JSON string, with invalid UTF-8 replaced, so the text `bad
    // "x"` becomes `"bad \"x\""`. A success body is sent as it came.
    response.body = ok ? std::move(body)
                       : nlohmann::json(std::move(body))
                             .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return response;
}

} // namespace vurna::shell
