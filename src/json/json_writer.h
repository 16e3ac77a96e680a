#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vurna::json {

// Pieces of compact JSON text, appended in one pass to a caller's buffer.

// A JSON string: only the double quote, the backslash and characters below U+0020 are
// escaped; every other byte is copied unchanged.
void append_string(std::string& out, std::string_view text);
void append_integer(std::string& out, std::int64_t value);
// A real as its number text, or null when it is not finite.
void append_number(std::string& out, double value);
void append_bool(std::string& out, bool value);
void append_null(std::string& out);

void append_value(std::string& out, std::int64_t value);
void append_value(std::string& out, double value);
void append_value(std::string& out, std::string_view text);

// An optional field: its value, or null when it has none.
template <class T>
void append_value(std::string& out, const std::optional<T>& value) {
    if (value)
        append_value(out, *value);
    else
        append_null(out);
}

} // namespace vurna::json
