#include "json/utf8.h"
#include <gtest/gtest.h>

namespace vurna::json {
namespace {

std::string fault_text(std::string_view bytes) {
    const auto fault = find_utf8_fault(bytes);
    return fault ? describe_utf8_fault(*fault) : "valid";
}

TEST(Utf8, ReportsWhereAndWhyATextIsInvalid) {
    const struct {
        std::string_view bytes;
        const char* text;
    } cases[] = {
        {"", "valid"},
        {"Peña \xF0\x9F\x98\x80 \xE2\x82\xAC", "valid"},
        {"\xF4\x8F\xBF\xBF", "valid"},
        // A lone continuation byte or a byte that never starts a sequence.
        {"ab\x80", "invalid utf-8 sequence of 1 bytes from index 2"},
        {"\xFF", "invalid utf-8 sequence of 1 bytes from index 0"},
        // Overlong forms, surrogates and code points above U+10FFFF fail on their second
        // byte.
        {"\xC0\x80", "invalid utf-8 sequence of 1 bytes from index 0"},
        {"\xE0\x80\x80", "invalid utf-8 sequence of 1 bytes from index 0"},
        {"x\xED\xA0\x80", "invalid utf-8 sequence of 1 bytes from index 1"},
        {"\xF4\x90\x80\x80", "invalid utf-8 sequence of 1 bytes from index 0"},
        // The count covers the bytes before the one that cannot continue the sequence.
        {"\xC3(", "invalid utf-8 sequence of 1 bytes from index 0"},
        {"\xE2\x82(", "invalid utf-8 sequence of 2 bytes from index 0"},
        {"ñ\xF0\x9F\x98(", "invalid utf-8 sequence of 3 bytes from index 2"},
        // The text ends inside a sequence.
        {"abc\xC3", "incomplete utf-8 byte sequence from index 3"},
        {"\xE2\x82", "incomplete utf-8 byte sequence from index 0"},
        {"\xF0\x9F\x98", "incomplete utf-8 byte sequence from index 0"},
        // A bad second byte is reported even at the end of the text.
        {"\xE0\x80", "invalid utf-8 sequence of 1 bytes from index 0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fault_text(c.bytes), c.text) << testing::PrintToString(std::string(c.bytes));
}

TEST(Utf8, DecodesCodePoints) {
    const std::string_view text = "a\xC3\xB1\xE2\x82\xAC\xF0\x9F\x98\x80";
    const char32_t expected[] = {U'a', U'ñ', U'€', U'😀'};
    std::size_t at = 0;
    for (const char32_t code_point : expected) {
        const Utf8Step step = decode_utf8_step(text, at);
        ASSERT_EQ(step.kind, Utf8Step::Kind::Valid);
        EXPECT_EQ(step.code_point, code_point);
        at += step.length;
    }
    EXPECT_EQ(at, text.size());
}

} // namespace
} // namespace vurna::json
