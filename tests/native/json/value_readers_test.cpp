/*
 * Tests the readers that turn one parsed JSON value into a 64-bit integer, a double, a string or
 * an optional of these, each giving a Result that holds either the value or an error text. Error
 * texts are built from "invalid type" or "invalid value", the value's description and what was
 * expected, so the tables pin both the accepted ranges and the exact wording. The outcome helper
 * folds either side of a Result into one string, letting a single table check successes and
 * failures together.
 */
#include "json/value_readers.h"
#include <gtest/gtest.h>
#include <limits>
#include <nlohmann/json.hpp>

namespace vurna::json {
namespace {

using nlohmann::json;

// The outcome of a read as one text: the value, or "error: " and the error's text.
template <class T>
std::string outcome(const Result<T>& result) {
    // The prefix keeps an error apart from a successful string read whose text happens to look the
    // same.
    if (!result)
        return "error: " + result.error();
    // Strings come back as they are; integers go through std::to_string, which gives plain decimal
    // digits, so -7 becomes "-7". In this file outcome is only used with i64 results.
    if constexpr (std::is_same_v<T, std::string>)
        return result.value();
    else
        return std::to_string(result.value());
}

// Only an integer outside the signed range is an "invalid value". Anything parsed as a real is an
// "invalid type", whether it is a whole real such as 5e0 or a 20-digit literal too large for 64
// bits.
TEST(ValueReaders, I64AcceptsOnlyIntegersInTheSignedRange) {
    const struct {
        const char* json;
        const char* outcome;
    } cases[] = {
        {"5", "5"},
        {"-7", "-7"},
        {"0", "0"},
        {"9223372036854775807", "9223372036854775807"},
        {"-9223372036854775808", "-9223372036854775808"},
        // One above the signed range is still an integer, so the value is refused.
        {"9223372036854775808",
         "error: invalid value: integer `9223372036854775808`, expected i64"},
        // A real is refused by type, even a whole one, and so is an integer beyond 64 bits.
        {"3.0", "error: invalid type: floating point `3.0`, expected i64"},
        {"5e0", "error: invalid type: floating point `5.0`, expected i64"},
        {"99999999999999999999", "error: invalid type: floating point `1e+20`, expected i64"},
        {R"("3")", R"(error: invalid type: string "3", expected i64)"},
        {"null", "error: invalid type: null, expected i64"},
        {"true", "error: invalid type: boolean `true`, expected i64"},
        {"[1]", "error: invalid type: sequence, expected i64"},
        {"{}", "error: invalid type: map, expected i64"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(outcome(read_i64(json::parse(c.json))), c.outcome) << c.json;
}

TEST(ValueReaders, F64AcceptsAnyNumber) {
    EXPECT_EQ(read_f64(json::parse("70")).value(), 70.0);
    EXPECT_EQ(read_f64(json::parse("-3")).value(), -3.0);
    EXPECT_EQ(read_f64(json::parse("36.6")).value(), 36.6);
    // This is the largest unsigned 64-bit integer; converting it to double rounds to the nearest
    // representable value, 2^64, which gives 18446744073709551616.0.
    EXPECT_EQ(read_f64(json::parse("18446744073709551615")).value(), 18446744073709551616.0);
    EXPECT_EQ(read_f64(json::parse(R"("70")")).error(),
              R"(invalid type: string "70", expected f64)");
    EXPECT_EQ(read_f64(json::parse("null")).error(), "invalid type: null, expected f64");
}

TEST(ValueReaders, StringTakesTheTextUnchanged) {
    // The leading and trailing spaces and the escaped newline come back unchanged: the reader does
    // not trim.
    EXPECT_EQ(read_string(json::parse(R"("  Peña\n ")")).value(), "  Peña\n ");
    EXPECT_EQ(read_string(json::parse("5")).error(),
              "invalid type: integer `5`, expected a string");
    EXPECT_EQ(read_string(json::parse("null")).error(), "invalid type: null, expected a string");
}

// A default-built nlohmann::json is null, which the optional readers turn into an empty optional.
// Any other value goes through the plain reader and keeps its error text, as the 4.5, false and []
// cases show.
TEST(ValueReaders, OptionalReadersTakeNullAsNoValue) {
    EXPECT_EQ(read_optional_i64(json()).value(), std::nullopt);
    EXPECT_EQ(read_optional_f64(json()).value(), std::nullopt);
    EXPECT_EQ(read_optional_string(json()).value(), std::nullopt);
    EXPECT_EQ(read_optional_i64(json::parse("4")).value(), 4);
    EXPECT_EQ(read_optional_string(json::parse(R"("")")).value(), "");
    EXPECT_EQ(read_optional_i64(json::parse("4.5")).error(),
              "invalid type: floating point `4.5`, expected i64");
    EXPECT_EQ(read_optional_f64(json::parse("false")).error(),
              "invalid type: boolean `false`, expected f64");
    EXPECT_EQ(read_optional_string(json::parse("[]")).error(),
              "invalid type: sequence, expected a string");
}

} // namespace
} // namespace vurna::json
