#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace vurna::json {

// How an error text names a JSON value it refused: "null", "boolean `true`",
// "integer `-5`", "floating point `3.0`", "string \"3\"", "sequence" or "map".
std::string describe_value(const nlohmann::json& value);

// Appends `text` between double quotes the way a value description shows it: quote and
// backslash escaped, \t \r \n \0 by name, and characters that are not printable or that
// are combining marks as \u{hex}; everything else unchanged.
void append_quoted_for_description(std::string& out, std::string_view text);

} // namespace vurna::json
