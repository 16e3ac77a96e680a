/*
 * Text helpers for addresses: uri_path cuts an address down to its path, percent_decode turns
 * "%XY" escapes into raw bytes, and to_utf8_lossy makes arbitrary bytes valid UTF-8. PathScope
 * applies the first two to file URLs in that order, so escapes are decoded only after the query
 * and fragment are gone.
 */
#include "shell/url_text.h"

#include <optional>

namespace vurna::shell {
namespace {

std::optional<int> hex_value(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return std::nullopt;
}

// U+FFFD encoded as UTF-8.
constexpr std::string_view REPLACEMENT = "\xEF\xBF\xBD";

// The allowed range of the second byte after a lead byte, and how many continuation bytes
// the lead announces; zero for a byte that cannot start a sequence.
struct LeadRule {
    unsigned char second_low = 0x80;
    unsigned char second_high = 0xBF;
    int continuation_count = 0;
};

LeadRule lead_rule(unsigned char lead) {
    // Leads 0xC0, 0xC1 and 0xF5 or above have no case here and fall to the zero rule, since UTF-8
    // forbids them: they would give overlong forms or code points above U+10FFFF.
    if (lead >= 0xC2 && lead <= 0xDF)
        return {0x80, 0xBF, 1};
    // Requiring a second byte of at least 0xA0 after 0xE0 rules out overlong three-byte forms, as
    // 0x90 after 0xF0 does for four bytes.
    if (lead == 0xE0)
        return {0xA0, 0xBF, 2};
    if ((lead >= 0xE1 && lead <= 0xEC) || lead == 0xEE || lead == 0xEF)
        return {0x80, 0xBF, 2};
    if (lead == 0xED) // no UTF-16 surrogates
        return {0x80, 0x9F, 2};
    if (lead == 0xF0)
        return {0x90, 0xBF, 3};
    if (lead >= 0xF1 && lead <= 0xF3)
        return {0x80, 0xBF, 3};
    if (lead == 0xF4) // nothing above U+10FFFF
        return {0x80, 0x8F, 3};
    return {};
}

} // namespace

std::string_view uri_path(std::string_view uri) {
    // "a/b?x#y" becomes "a/b".
    uri = uri.substr(0, uri.find_first_of("?#"));
    if (const std::size_t scheme_end = uri.find("://"); scheme_end != std::string_view::npos) {
        const std::size_t path_start = uri.find('/', scheme_end + 3);
        return path_start == std::string_view::npos ? std::string_view{} : uri.substr(path_start);
    }
    return uri;
}

std::string percent_decode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The bound keeps both digit reads inside the text, so a "%4" at the end is copied
        // unchanged.
        if (text[i] == '%' && i + 2 < text.size()) {
            const auto high = hex_value(text[i + 1]);
            const auto low = hex_value(text[i + 2]);
            if (high && low) {
                // "%2E" gives 2*16+14 = 46, which is '.'.
                out += static_cast<char>(*high * 16 + *low);
                i += 2;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

std::string to_utf8_lossy(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        if (lead < 0x80) {
            out += bytes[i++];
            continue;
        }
        const LeadRule rule = lead_rule(lead);
        std::size_t length = 1;
        // An invalid lead has no continuations and is replaced as a single byte.
        bool complete = rule.continuation_count > 0;
        for (int k = 0; complete && k < rule.continuation_count; ++k) {
            // A sequence cut short by the end of the input is incomplete.
            if (i + length >= bytes.size()) {
                complete = false;
                break;
            }
            const auto next = static_cast<unsigned char>(bytes[i + length]);
            // Only the first continuation has a narrowed range; the later ones may be anything
            // from 0x80 to 0xBF.
            const unsigned char low = k == 0 ? rule.second_low : 0x80;
            const unsigned char high = k == 0 ? rule.second_high : 0xBF;
            if (next < low || next > high) {
                complete = false;
                break;
            }
            ++length;
        }
        if (complete)
            out.append(bytes.substr(i, length));
        else
            out += REPLACEMENT;
        // On failure, length counts the lead and the valid continuations before the bad byte, so
        // that prefix becomes one U+FFFD and the bad byte starts the next round. For E2 82 41, the
        // first two bytes become one U+FFFD, then "A" follows.
        i += length;
    }
    return out;
}

} // namespace vurna::shell
