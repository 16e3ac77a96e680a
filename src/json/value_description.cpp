#include "json/value_description.h"

#include "json/number_text.h"
#include "json/utf8.h"
#include <cmath>
#include <nlohmann/json.hpp>
#include <unicode/uchar.h>

namespace vurna::json {

namespace {

// Printable means any general category but the controls, format, surrogate, private-use
// and unassigned ones, and the separators other than the plain space.
bool is_printable(char32_t c) {
    const auto code_point = static_cast<UChar32>(c);
    const auto mask = U_GET_GC_MASK(code_point);
    if (mask & (U_GC_C_MASK | U_GC_ZL_MASK | U_GC_ZP_MASK))
        return false;
    // Among the space separators only U+0020 stays printable, so a no-break space is escaped.
    return !(mask & U_GC_ZS_MASK) || c == U' ';
}

// A combining mark would join the quote or the escape before it when shown.
bool is_combining_mark(char32_t c) {
    return (U_GET_GC_MASK(static_cast<UChar32>(c)) & U_GC_M_MASK) != 0;
}

void append_code_point_escape(std::string& out, char32_t c) {
    static constexpr char hex_digits[] = "0123456789abcdef";
    out.append("\\u{");
    int shift = 20;
    while (shift > 0 && ((c >> shift) & 0xF) == 0)
        shift -= 4;
    for (; shift >= 0; shift -= 4)
        out.push_back(hex_digits[(c >> shift) & 0xF]);
    out.push_back('}');
}

void append_character(std::string& out, char32_t c, std::string_view bytes) {
    switch (c) {
    case U'"':
        out.append("\\\"");
        return;
    case U'\\':
        out.append("\\\\");
        return;
    case U'\t':
        out.append("\\t");
        return;
    case U'\r':
        out.append("\\r");
        return;
    case U'\n':
        out.append("\\n");
        return;
    case U'\0':
        out.append("\\0");
        return;
    default:
        break;
    }
    if (!is_printable(c) || is_combining_mark(c))
        append_code_point_escape(out, c);
    else
        out.append(bytes);
}

void append_real_description(std::string& out, double value) {
    if (std::isnan(value))
        out.append("NaN");
    else if (std::isinf(value))
        out.append(value < 0 ? "-inf" : "inf");
    else
        append_real(out, value);
}

} // namespace

void append_quoted_for_description(std::string& out, std::string_view text) {
    // Parsed JSON strings are valid UTF-8; a byte that is not shows as U+FFFD.
    static constexpr std::string_view replacement = "\xEF\xBF\xBD";
    out.push_back('"');
    std::size_t at = 0;
    while (at < text.size()) {
        const Utf8Step step = decode_utf8_step(text, at);
        if (step.kind == Utf8Step::Kind::Valid)
            append_character(out, step.code_point, text.substr(at, step.length));
        else
            out.append(replacement);
        at += step.length;
    }
    out.push_back('"');
}

std::string describe_value(const nlohmann::json& value) {
    using Type = nlohmann::json::value_t;
    std::string out;
    switch (value.type()) {
    // A discarded value is described as null, and binary data as a sequence.
    case Type::null:
    case Type::discarded:
        out = "null";
        break;
    case Type::boolean:
        out = value.get<bool>() ? "boolean `true`" : "boolean `false`";
        break;
    case Type::number_unsigned:
        out = "integer `" + std::to_string(value.get<std::uint64_t>()) + "`";
        break;
    case Type::number_integer:
        out = "integer `" + std::to_string(value.get<std::int64_t>()) + "`";
        break;
    case Type::number_float:
        out = "floating point `";
        // A real keeps its decimal point, so 3.0 is shown as `3.0` and not `3`.
        append_real_description(out, value.get<double>());
        out.push_back('`');
        break;
    case Type::string:
        out = "string ";
        append_quoted_for_description(out, value.get_ref<const std::string&>());
        break;
    case Type::array:
    case Type::binary:
        out = "sequence";
        break;
    case Type::object:
        out = "map";
        break;
    }
    return out;
}

} // namespace vurna::json
