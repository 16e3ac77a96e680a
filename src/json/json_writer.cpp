#include "json/json_writer.h"

#include "json/number_text.h"
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace vurna::json {

namespace {

// The short escapes of the control characters that have one.
const char* short_escape(unsigned char c) {
    switch (c) {
    case '\b':
        return "\\b";
    case '\t':
        return "\\t";
    case '\n':
        return "\\n";
    case '\f':
        return "\\f";
    case '\r':
        return "\\r";
    case '"':
        return "\\\"";
    case '\\':
        return "\\\\";
    default:
        return nullptr;
    }
}

// The bytes that end a run of text copied as it is: those escaped (below U+0020, the quote, the
// backslash) and the first bytes of non-ASCII characters, which are checked. Looked up once per
// byte outside the runs of whole plain words.
constexpr std::array<bool, 256> ENDS_PLAIN_RUN = [] {
    std::array<bool, 256> table{};
    for (std::size_t c = 0; c < 256; ++c)
        table[c] = c < 0x20 || c >= 0x80;
    table['"'] = true;
    table['\\'] = true;
    return table;
}();

// Skips whole 8-byte words of `text` from `at` on that are ASCII needing no escape (no byte
// below 0x20 or above 0x7F, no quote, no backslash), testing each word at once; returns where
// the byte-wise scan resumes.
std::size_t skip_plain_words(std::string_view text, std::size_t at) {
    constexpr std::uint64_t ones = 0x0101010101010101ULL;
    constexpr std::uint64_t highs = 0x8080808080808080ULL;
    const auto has_zero_byte = [](std::uint64_t word) { return (word - ones) & ~word; };
    for (; at + 8 <= text.size(); at += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, text.data() + at, sizeof word);
        const std::uint64_t control = (word - ones * 0x20) & ~word;
        const std::uint64_t special =
            has_zero_byte(word ^ (ones * '"')) | has_zero_byte(word ^ (ones * '\\'));
        if (((word | control | special) & highs) != 0)
            break;
    }
    return at;
}

void append_escape(std::string& out, unsigned char c) {
    static constexpr char hex_digits[] = "0123456789abcdef";
    if (const char* escape = short_escape(c)) {
        out.append(escape);
    } else {
        out.append("\\u00");
        out.push_back(hex_digits[c >> 4]);
        out.push_back(hex_digits[c & 0xF]);
    }
}

} // namespace

// One pass over the text: plain runs are copied whole, the few escaped bytes are replaced and
// every non-ASCII sequence is decoded once to check it.
std::optional<Utf8Fault> append_checked_string(std::string& out, std::string_view text) {
    std::optional<Utf8Fault> fault;
    out.push_back('"');
    std::size_t run_start = 0;
    std::size_t at = 0;
    for (;;) {
        at = skip_plain_words(text, at);
        while (at < text.size() && !ENDS_PLAIN_RUN[static_cast<unsigned char>(text[at])])
            ++at;
        if (at == text.size())
            break;
        const auto c = static_cast<unsigned char>(text[at]);
        if (c >= 0x80) {
            const Utf8Step step = decode_utf8_step(text, at);
            if (step.kind == Utf8Step::Kind::Invalid && !fault)
                fault = Utf8Fault{at, step.length};
            else if (step.kind == Utf8Step::Kind::Incomplete && !fault)
                fault = Utf8Fault{at, std::nullopt};
            at += step.length;
            continue;
        }
        out.append(text.data() + run_start, at - run_start);
        append_escape(out, c);
        run_start = ++at;
    }
    out.append(text.data() + run_start, text.size() - run_start);
    out.push_back('"');
    return fault;
}

void append_string(std::string& out, std::string_view text) {
    append_checked_string(out, text);
}

void append_integer(std::string& out, std::int64_t value) {
    std::array<char, 24> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    out.append(buffer.data(), result.ptr);
}

void append_number(std::string& out, double value) {
    if (std::isfinite(value))
        append_real(out, value);
    else
        append_null(out);
}

void append_bool(std::string& out, bool value) {
    out.append(value ? "true" : "false");
}

void append_null(std::string& out) {
    out.append("null");
}

} // namespace vurna::json
