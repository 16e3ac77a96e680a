#pragma once

#include "shell/call_gate.h"
#include "shell/web_files.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace vurna::shell {

// One request that the page made on its own origin, as a host received it.
struct PageRequest {
    std::string_view method = "GET";
    std::string_view uri = {}; // whole, or from the path on
    std::optional<std::string_view> origin_header = std::nullopt;
    std::optional<std::string_view> invoke_key = std::nullopt;
    std::string_view body = {};
};

// Receives the answer to one request, at most once and on any thread.
using Responder = std::function<void(WebFileResponse)>;

// What became of a request.
enum class RequestFate {
    Answered, // answered now, or later when its command finishes
    Dropped,  // a call with a wrong invoke key: it must stay unanswered
};

// The desktop host's side of the page's requests: page files by GET, calls by POST to
// "/ipc/<percent-encoded name>" through the call gate.
class PageServer {
public:
    PageServer(WebAssetTable files, std::string origin, const CallGate& gate);

    RequestFate handle(const PageRequest& request, Responder respond) const;

    const std::string& origin() const { return m_origin; }

private:
    RequestFate receive_call(const PageRequest& request, std::string_view path,
                             Responder respond) const;

    WebAssetTable m_files;
    std::string m_origin;
    const CallGate& m_gate;
};

// The HTTP form of a call's answer: 200 with the result's JSON text, or 400 with the error
// text as a JSON string.
WebFileResponse call_reply_response(bool ok, std::string body, std::string_view origin);

} // namespace vurna::shell
