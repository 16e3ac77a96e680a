#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vurna::shell {

// One embedded page file: its URL path ("/index.html", "/assets/...") and its bytes as one
// complete Brotli stream.
struct WebFile {
    std::string_view path;
    std::span<const std::uint8_t> brotli;
};

// The inline script hashes of one HTML file.
struct PageScriptHashes {
    std::string_view path;
    std::span<const std::string_view> hashes;
};

// The page's files, compiled into the program by tools/embed_web_files. The hashes are in
// the hash-source form of a content security policy ('sha256-...'); the program sets no
// policy, so nothing reads them yet.
struct WebAssetTable {
    std::span<const WebFile> files;
    std::span<const std::string_view> global_script_hashes;
    std::span<const PageScriptHashes> page_script_hashes;
};

// The origin of the page in the desktop program.
inline constexpr std::string_view PAGE_ORIGIN = "vurna://localhost";

// The decoded bytes of the entry with exactly this key, or nothing when there is no such
// entry or its bytes are not valid Brotli. Decodes anew on every call.
std::optional<std::string> find_web_file(const WebAssetTable& table, std::string_view key);

struct WebFileResponse {
    int status = 200;
    std::string content_type;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
};

// Answers a request of the page for one of its files. `uri` is the request's address, whole
// ("vurna://localhost/agenda?x=1") or from its path on ("/agenda?x=1"). Every in-page path
// that names no file gets index.html, so a reload anywhere shows the page again.
WebFileResponse serve_web_file(const WebAssetTable& table, std::string_view uri,
                               std::string_view page_origin = PAGE_ORIGIN);

} // namespace vurna::shell
