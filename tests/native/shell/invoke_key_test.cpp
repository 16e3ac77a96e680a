/*
 * Checks InvokeKey: its text is 32 lower-case hex digits, two generations differ, and matches
 * accepts only the exact text, refusing one changed digit, a prefix, an extra digit, the empty
 * string and an upper-case copy.
 */
#include "shell/invoke_key.h"

#include <gtest/gtest.h>

namespace vurna::shell {
namespace {

TEST(InvokeKey, IsThirtyTwoLowerCaseHexDigits) {
    const auto key = InvokeKey::generate();
    ASSERT_EQ(key.text().size(), 32u);
    EXPECT_EQ(key.text().find_first_not_of("0123456789abcdef"), std::string::npos) << key.text();
}

TEST(InvokeKey, IsNewAtEveryGeneration) {
    EXPECT_NE(InvokeKey::generate().text(), InvokeKey::generate().text());
}

TEST(InvokeKey, MatchesOnlyItsOwnText) {
    const auto key = InvokeKey::generate();
    std::string last_digit_changed = key.text();
    last_digit_changed.back() = last_digit_changed.back() == '0' ? '1' : '0';
    std::string upper = key.text();
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));

    EXPECT_TRUE(key.matches(key.text()));
    EXPECT_FALSE(key.matches(last_digit_changed));
    EXPECT_FALSE(key.matches(key.text().substr(0, 31)));
    EXPECT_FALSE(key.matches(key.text() + "0"));
    EXPECT_FALSE(key.matches(""));
    // If the key holds only digits, upper is identical to it, and this check would expect the key
    // to refuse its own text.
    if (upper != key.text()) {
        EXPECT_FALSE(key.matches(upper));
    }
}

} // namespace
} // namespace vurna::shell
