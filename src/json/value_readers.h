#pragma once

#include "result.h"

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace vurna::json {

// The rules by which one JSON value becomes a field of a record or a call argument. The
// texts are the ones the page sees after "invalid args `{}` for command `{}`: ".

// A number held as an integer within the signed 64-bit range. A real (3.0, 1e2) is refused
// with a type error, a non-negative integer above the range with a value error.
Result<std::int64_t> read_i64(const nlohmann::json& value);
// Any number; an integer becomes the nearest double.
Result<double> read_f64(const nlohmann::json& value);
// A string, taken unchanged.
Result<std::string> read_string(const nlohmann::json& value);

// The same rules for optional fields: null gives no value.
Result<std::optional<std::int64_t>> read_optional_i64(const nlohmann::json& value);
Result<std::optional<double>> read_optional_f64(const nlohmann::json& value);
Result<std::optional<std::string>> read_optional_string(const nlohmann::json& value);

// "invalid type: {description of value}, expected {expected}".
std::string invalid_type(const nlohmann::json& value, std::string_view expected);
// "invalid value: {description of value}, expected {expected}".
std::string invalid_value(const nlohmann::json& value, std::string_view expected);
// "invalid length {length}, expected {expected}".
std::string invalid_length(std::size_t length, std::string_view expected);
// "missing field `{name}`".
std::string missing_field(std::string_view name);

} // namespace vurna::json
