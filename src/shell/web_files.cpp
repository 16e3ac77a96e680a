/*
 * Turns the embedded, Brotli-compressed page files back into bytes and answers the page's requests
 * for them. serve_web_file reduces a request address to a lookup key and tries a fixed list of
 * candidate paths against the table. For each candidate, find_web_file scans the table and decodes
 * the first entry whose path matches.
 */
#include "shell/web_files.h"

#include "shell/content_type.h"
#include "shell/url_text.h"

#include <algorithm>
#include <array>
#include <brotli/decode.h>
#include <memory>

namespace vurna::shell {
namespace {

constexpr std::size_t BLOCK_SIZE = 4096;

struct DecoderDeleter {
    void operator()(BrotliDecoderState* state) const { BrotliDecoderDestroyInstance(state); }
};

std::optional<std::string> decode_brotli(std::span<const std::uint8_t> stored) {
    std::unique_ptr<BrotliDecoderState, DecoderDeleter> decoder(
        BrotliDecoderCreateInstance(nullptr, nullptr, nullptr));
    if (!decoder)
        return std::nullopt;
    std::string out;
    out.reserve(stored.size());
    std::array<std::uint8_t, BLOCK_SIZE> block{};
    const std::uint8_t* next_in = stored.data();
    std::size_t available_in = 0;
    std::size_t offset = 0;
    while (true) {
        // Feed the input block by block, as a reader would hand it over.
        if (available_in == 0 && offset < stored.size()) {
            // Example: a 10000-byte stream goes in as 4096, 4096, then 1808 bytes; a new slice is
            // taken only once the decoder has consumed the last one.
            available_in = std::min(BLOCK_SIZE, stored.size() - offset);
            next_in = stored.data() + offset;
            offset += available_in;
        }
        std::uint8_t* next_out = block.data();
        std::size_t available_out = block.size();
        const auto result = BrotliDecoderDecompressStream(decoder.get(), &available_in, &next_in,
                                                          &available_out, &next_out, nullptr);
        // Output is kept before the result is looked at, so whatever arrived along with SUCCESS or
        // NEEDS_MORE_OUTPUT is not lost.
        out.append(reinterpret_cast<const char*>(block.data()), block.size() - available_out);
        switch (result) {
        case BROTLI_DECODER_RESULT_SUCCESS:
            return out;
        case BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT:
            continue;
        case BROTLI_DECODER_RESULT_NEEDS_MORE_INPUT:
            // All input has been fed and consumed, yet the decoder still wants more, so the stream
            // is cut short.
            if (offset >= stored.size() && available_in == 0)
                return std::nullopt; // the stream ends early
            continue;
        case BROTLI_DECODER_RESULT_ERROR:
            return std::nullopt;
        }
    }
}

} // namespace

std::optional<std::string> find_web_file(const WebAssetTable& table, std::string_view key) {
    for (const WebFile& file : table.files) {
        // The first entry with this path decides; if its bytes fail to decode, later entries with
        // the same path are not tried.
        if (file.path == key)
            return decode_brotli(file.brotli);
    }
    return std::nullopt;
}

WebFileResponse serve_web_file(const WebAssetTable& table, std::string_view uri,
                               std::string_view page_origin) {
    std::string_view raw_path = uri_path(uri);
    // Example: "/agenda/" is looked up as "/agenda", and "/" becomes empty and therefore takes the
    // index key.
    if (raw_path.ends_with("/"))
        raw_path.remove_suffix(1);
    const std::string path = to_utf8_lossy(percent_decode(raw_path));
    const std::string key = path.empty() ? "/index.html" : path;

    // A candidate that is absent or fails to decode is skipped, so an unknown path ends at
    // index.html; "/agenda" tries "/agenda", "/agenda.html", "/agenda/index.html", then
    // "/index.html".
    const std::array<std::string, 4> candidates = {key, key + ".html", key + "/index.html",
                                                   "/index.html"};
    for (const std::string& candidate : candidates) {
        auto bytes = find_web_file(table, candidate);
        if (!bytes)
            continue;
        WebFileResponse response;
        // HTML is served as text, exactly as built: no policy or nonce goes into it.
        response.body = candidate.ends_with(".html") ? to_utf8_lossy(*bytes) : std::move(*bytes);
        response.content_type = std::string(content_type_of(path, response.body));
        response.headers.emplace_back("Access-Control-Allow-Origin", std::string(page_origin));
        return response;
    }
    WebFileResponse missing;
    missing.status = 500;
    missing.content_type = "text/plain";
    missing.body = "asset not found: " + key;
    return missing;
}

} // namespace vurna::shell
