/*
 * Picks the Content-Type for a served page file: a ".svg" suffix is checked first, then byte
 * signatures from a fixed list, a RIFF/WEBP check and an HTML sniff, then the path's extension,
 * and text/html when nothing matches. Each table is searched in order, so the first match wins.
 * sniff_content_type can also be used on its own and returns an empty view for bytes it does not
 * recognise.
 */
#include "shell/content_type.h"

#include <array>
#include <utility>

namespace vurna::shell {
namespace {

using Pair = std::pair<std::string_view, std::string_view>;

// Extensions are compared exactly and case-sensitively, so "CSS" or "Html" finds nothing here and
// ends as text/html.
constexpr std::array<Pair, 16> TYPES_BY_EXTENSION = {{
    {"bin", "application/octet-stream"},
    {"css", "text/css"},
    {"less", "text/css"},
    {"sass", "text/css"},
    {"styl", "text/css"},
    {"csv", "text/csv"},
    {"html", "text/html"},
    {"ico", "image/vnd.microsoft.icon"},
    {"js", "text/javascript"},
    {"mjs", "text/javascript"},
    {"json", "application/json"},
    {"jsonld", "application/ld+json"},
    {"mp4", "video/mp4"},
    {"rtf", "application/rtf"},
    {"svg", "image/svg+xml"},
    {"txt", "text/plain"},
}};

// Magic numbers at the start of a file.
constexpr std::array<Pair, 12> SIGNATURES = {{
    {"\xFF\xD8\xFF", "image/jpeg"},
    {"\x89PNG\r\n\x1A\n", "image/png"},
    {"GIF87a", "image/gif"},
    {"GIF89a", "image/gif"},
    {std::string_view("\x00\x00\x01\x00", 4), "image/vnd.microsoft.icon"},
    {"%PDF-", "application/pdf"},
    {"wOFF", "font/woff"},
    {"wOF2", "font/woff2"},
    {"\x1F\x8B\x08", "application/gzip"},
    {std::string_view("\x00"
                      "asm",
                      4),
     "application/wasm"},
    {"PK\x03\x04", "application/zip"},
    {"<?xml", "text/xml"},
}};

// An HTML document starts, after white space, with one of these tags followed by a blank or
// ">", in any letter case.
constexpr std::array<std::string_view, 17> HTML_OPENINGS = {"<!DOCTYPE HTML",
                                                            "<HTML",
                                                            "<HEAD",
                                                            "<SCRIPT",
                                                            "<IFRAME",
                                                            "<H1",
                                                            "<DIV",
                                                            "<FONT",
                                                            "<TABLE",
                                                            "<A",
                                                            "<STYLE",
                                                            "<TITLE",
                                                            "<B",
                                                            "<BODY",
                                                            "<BR",
                                                            "<P",
                                                            "<!--"};

char upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Only `text` is upper-cased, so `prefix` must already be upper case, as every HTML opening is;
// "<!--" has no letters and matches as written.
bool starts_with_ignoring_case(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (upper(text[i]) != prefix[i])
            return false;
    }
    return true;
}

bool is_html(std::string_view bytes) {
    // Leading spaces, tabs, newlines, carriage returns and form feeds are skipped, and bytes made
    // only of these are not HTML.
    const std::size_t start = bytes.find_first_not_of(" \t\n\r\f");
    if (start == std::string_view::npos)
        return false;
    const std::string_view text = bytes.substr(start);
    for (const std::string_view opening : HTML_OPENINGS) {
        // The tag must be followed by at least one more byte, and that byte must be a space or
        // ">". So "<P>" matches, while "<PRE" fails because of the 'R', and a bare "<BODY" at the
        // end of the bytes fails because nothing follows it.
        if (starts_with_ignoring_case(text, opening) && text.size() > opening.size() &&
            (text[opening.size()] == ' ' || text[opening.size()] == '>'))
            return true;
    }
    return false;
}

} // namespace

std::string_view sniff_content_type(std::string_view bytes) {
    for (const auto& [signature, type] : SIGNATURES) {
        // substr stops at the end of the input, so bytes shorter than a signature simply compare
        // unequal, and empty input matches no signature.
        if (bytes.substr(0, signature.size()) == signature)
            return type;
    }
    // WebP is a RIFF container whose form type sits at bytes 8 to 11, so it takes a 12-byte check
    // rather than a plain prefix.
    if (bytes.size() >= 12 && bytes.substr(0, 4) == "RIFF" && bytes.substr(8, 4) == "WEBP")
        return "image/webp";
    if (is_html(bytes))
        return "text/html";
    return {};
}

std::string_view content_type_of(std::string_view path, std::string_view bytes) {
    // The suffix is tested before sniffing because an SVG file may begin with "<?xml", which the
    // signatures would call text/xml.
    if (path.ends_with(".svg"))
        return "image/svg+xml";
    // No signature of the list says plain text, which would have to yield to the extension.
    if (const auto sniffed = sniff_content_type(bytes); !sniffed.empty())
        return sniffed;
    // The extension is whatever follows the last dot anywhere in the path, so "dir.v1/readme"
    // yields "v1/readme", which matches nothing and is served as text/html.
    if (const std::size_t dot = path.rfind('.'); dot != std::string_view::npos) {
        const std::string_view extension = path.substr(dot + 1);
        for (const auto& [known, type] : TYPES_BY_EXTENSION) {
            if (known == extension)
                return type;
        }
    }
    return "text/html";
}

} // namespace vurna::shell
