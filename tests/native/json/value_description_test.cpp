#include "json/value_description.h"
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace vurna::json {
namespace {

TEST(ValueDescription, DescribesEachKindOfValue) {
    const struct {
        const char* json;
        const char* description;
    } cases[] = {
        {"null", "null"},
        {"true", "boolean `true`"},
        {"false", "boolean `false`"},
        {"5", "integer `5`"},
        {"-5", "integer `-5`"},
        {"18446744073709551615", "integer `18446744073709551615`"},
        {"-9223372036854775808", "integer `-9223372036854775808`"},
        // Reals use the reply's number text, also when written without a decimal point
        // but beyond the 64-bit ranges.
        {"3.0", "floating point `3.0`"},
        {"0.5", "floating point `0.5`"},
        {"1e2", "floating point `100.0`"},
        {"99999999999999999999", "floating point `1e+20`"},
        {"-0.0", "floating point `-0.0`"},
        {R"("3")", R"(string "3")"},
        {"[]", "sequence"},
        {"[1,2]", "sequence"},
        {"{}", "map"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(describe_value(nlohmann::json::parse(c.json)), c.description) << c.json;
}

TEST(ValueDescription, EscapesStringsLikeADebugView) {
    const struct {
        std::string text;
        const char* description;
    } cases[] = {
        {"", R"(string "")"},
        {"dice \"hola\" \\ fin", R"(string "dice \"hola\" \\ fin")"},
        {"\t\r\n", R"(string "\t\r\n")"},
        {std::string("a\0b", 3), R"(string "a\0b")"},
        // Other controls and separators that are not the plain space are not printable.
        {"\x01\x1f\x7f", R"(string "\u{1}\u{1f}\u{7f}")"},
        {"a\u00a0b", R"(string "a\u{a0}b")"},
        {"\u200b\u2028\u2029", R"(string "\u{200b}\u{2028}\u{2029}")"},
        {"\U000F0000", R"(string "\u{f0000}")"},
        // Combining marks, even after a letter they would join.
        {"e\u0301", R"(string "e\u{301}")"},
        {"\u20dd", R"(string "\u{20dd}")"},
        // Precomposed letters, symbols, the single quote and the slash stand unchanged.
        {"Peña Cirugía ñ € 😀 ' /", "string \"Peña Cirugía ñ € 😀 ' /\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(describe_value(nlohmann::json(c.text)), c.description);
}

} // namespace
} // namespace vurna::json
