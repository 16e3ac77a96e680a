#include "json/json_writer.h"

#include "json/number_text.h"
#include <array>
#include <charconv>
#include <cmath>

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

bool needs_escape(unsigned char c) {
    return c < 0x20 || c == '"' || c == '\\';
}

} // namespace

void append_string(std::string& out, std::string_view text) {
    static constexpr char hex_digits[] = "0123456789abcdef";
    out.push_back('"');
    std::size_t run_start = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const auto c = static_cast<unsigned char>(text[at]);
        if (!needs_escape(c))
            continue;
        out.append(text, run_start, at - run_start);
        run_start = at + 1;
        if (const char* escape = short_escape(c)) {
            out.append(escape);
        } else {
            out.append("\\u00");
            out.push_back(hex_digits[c >> 4]);
            out.push_back(hex_digits[c & 0xF]);
        }
    }
    out.append(text, run_start);
    out.push_back('"');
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

void append_value(std::string& out, std::int64_t value) {
    append_integer(out, value);
}

void append_value(std::string& out, double value) {
    append_number(out, value);
}

void append_value(std::string& out, std::string_view text) {
    append_string(out, text);
}

} // namespace vurna::json
