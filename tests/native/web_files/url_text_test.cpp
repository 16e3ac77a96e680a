#include "shell/url_text.h"

#include <gtest/gtest.h>

namespace {

using vurna::shell::percent_decode;
using vurna::shell::to_utf8_lossy;

TEST(PercentDecode, DecodesEscapesAndKeepsBrokenOnes) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"/a%20b", "/a b"},
        {"/%C3%A1rbol", "/\xC3\xA1rbol"},
        {"/%2e%2E/x", "/../x"},
        {"%", "%"},         // too short
        {"/100%", "/100%"}, // at the end
        {"/%4", "/%4"},     // one digit only
        {"/%zz", "/%zz"},   // not hex
        {"/%%41", "/%A"},   // the first "%" stays, the second decodes
        {"/%00x", std::string_view("/\0x", 3)},
    };
    for (const auto& [encoded, decoded] : cases) {
        SCOPED_TRACE(encoded);
        EXPECT_EQ(percent_decode(encoded), decoded);
    }
}

TEST(Utf8Lossy, ReplacesEachMaximalInvalidSequence) {
    const std::string_view fffd = "\xEF\xBF\xBD";
    const std::pair<std::string_view, std::string> cases[] = {
        {"plain", "plain"},
        {"\xC3\xA1\xE2\x82\xAC\xF0\x9F\x98\x80", "\xC3\xA1\xE2\x82\xAC\xF0\x9F\x98\x80"},
        {"a\xFF"
         "b",
         "a" + std::string(fffd) + "b"},
        // Overlong forms: each byte on its own.
        {"\xC0\x80", std::string(fffd) + std::string(fffd)},
        // A sequence cut short is one replacement.
        {"\xE2\x82", std::string(fffd)},
        {"\xF0\x9F\x98"
         "x",
         std::string(fffd) + "x"},
        // UTF-16 surrogates and values above U+10FFFF are not UTF-8.
        {"\xED\xA0\x80", std::string(fffd) + std::string(fffd) + std::string(fffd)},
        {"\xF4\x90\x80\x80",
         std::string(fffd) + std::string(fffd) + std::string(fffd) + std::string(fffd)},
        // The last character allowed.
        {"\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},
    };
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(to_utf8_lossy(bytes), text);
    }
}

} // namespace
