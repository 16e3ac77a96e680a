/*
 * Turns single JSON values into integers, reals and strings for record fields and call arguments,
 * and builds the error texts. The optional readers share read_optional, which turns null into an
 * empty value and otherwise defers to the plain reader, so their errors name the same expected
 * type. invalid_type and invalid_value both describe the refused value through describe_value.
 */
#include "json/value_readers.h"

#include "json/value_description.h"
#include <limits>
#include <nlohmann/json.hpp>

namespace vurna::json {

Result<std::int64_t> read_i64(const nlohmann::json& value) {
    // Unsigned is tested first because nlohmann stores non-negative integers as unsigned, and
    // is_number_integer is true for both kinds; this is the only place the range check can apply.
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        // 9223372036854775808, which is 2^63, is the smallest unsigned value refused here.
        if (number > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            return fail(invalid_value(value, "i64"));
        return static_cast<std::int64_t>(number);
    }
    if (value.is_number_integer())
        return value.get<std::int64_t>();
    return fail(invalid_type(value, "i64"));
}

Result<double> read_f64(const nlohmann::json& value) {
    if (value.is_number_unsigned())
        return static_cast<double>(value.get<std::uint64_t>());
    if (value.is_number_integer())
        return static_cast<double>(value.get<std::int64_t>());
    if (value.is_number_float())
        return value.get<double>();
    return fail(invalid_type(value, "f64"));
}

Result<std::string> read_string(const nlohmann::json& value) {
    if (value.is_string())
        return value.get<std::string>();
    return fail(invalid_type(value, "a string"));
}

namespace {

template <class T>
Result<std::optional<T>> read_optional(const nlohmann::json& value,
                                       Result<T> (*read)(const nlohmann::json&)) {
    if (value.is_null())
        return std::optional<T>();
    auto read_value = read(value);
    // A failure keeps the inner reader's text, such as "expected i64".
    if (!read_value)
        return fail(std::move(read_value).error());
    return std::optional<T>(std::move(read_value).value());
}

} // namespace

Result<std::optional<std::int64_t>> read_optional_i64(const nlohmann::json& value) {
    return read_optional(value, read_i64);
}

Result<std::optional<double>> read_optional_f64(const nlohmann::json& value) {
    return read_optional(value, read_f64);
}

Result<std::optional<std::string>> read_optional_string(const nlohmann::json& value) {
    return read_optional(value, read_string);
}

std::string invalid_type(const nlohmann::json& value, std::string_view expected) {
    return "invalid type: " + describe_value(value) + ", expected " + std::string(expected);
}

std::string invalid_value(const nlohmann::json& value, std::string_view expected) {
    return "invalid value: " + describe_value(value) + ", expected " + std::string(expected);
}

std::string invalid_length(std::size_t length, std::string_view expected) {
    return "invalid length " + std::to_string(length) + ", expected " + std::string(expected);
}

std::string missing_field(std::string_view name) {
    return "missing field `" + std::string(name) + "`";
}

} // namespace vurna::json
