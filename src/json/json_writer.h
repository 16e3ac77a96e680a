#pragma once

#include "json/utf8.h"
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vurna::json {

// Pieces of compact JSON text, appended in one pass to a caller's buffer.

// A JSON string: only the double quote, the backslash and characters below U+0020 are
// escaped; every other byte is copied unchanged.
void append_string(std::string& out, std::string_view text);
// The same JSON string, and the first place where `text` is not valid UTF-8, if any (its
// bytes are written unchanged all the same).
std::optional<Utf8Fault> append_checked_string(std::string& out, std::string_view text);
void append_integer(std::string& out, std::int64_t value);
// A real as its number text, or null when it is not finite.
void append_number(std::string& out, double value);
void append_bool(std::string& out, bool value);
void append_null(std::string& out);

} // namespace vurna::json
