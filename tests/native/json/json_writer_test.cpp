#include "json/json_writer.h"
#include "json/reply.h"
#include "json/utf8.h"
#include <gtest/gtest.h>
#include <limits>
#include <nlohmann/json.hpp>

namespace vurna::json {
namespace {

std::string string_text(std::string_view text) {
    std::string out;
    append_string(out, text);
    return out;
}

TEST(JsonWriter, EscapesOnlyQuoteBackslashAndControlCharacters) {
    const struct {
        std::string_view text;
        const char* json;
    } cases[] = {
        {"", R"("")"},
        {"linea\nnueva\ttab \"cita\"", R"("linea\nnueva\ttab \"cita\"")"},
        {"a\\b", R"("a\\b")"},
        {"\b\f\r", R"("\b\f\r")"},
        // Control characters without a short form use \u00 and lower-case hex.
        {std::string_view("\x00\x01\x1f", 3), R"("\u0000\u0001\u001f")"},
        // U+007F, the slash and non-ASCII text pass unchanged.
        {"\x7f/", "\"\x7f/\""},
        {"Peña Cirugía", "\"Peña Cirugía\""},
        {"\u2028😀", "\"\u2028😀\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(string_text(c.text), c.json);
}

// Every string the writer makes must parse back to the text it was given.
TEST(JsonWriter, StringsParseBackUnchanged) {
    std::string all_bytes_below_0x80;
    for (int c = 0; c < 0x80; ++c)
        all_bytes_below_0x80.push_back(static_cast<char>(c));
    all_bytes_below_0x80 += "ñ€😀";
    EXPECT_EQ(nlohmann::json::parse(string_text(all_bytes_below_0x80)).get<std::string>(),
              all_bytes_below_0x80);
}

// Plain text is skipped eight bytes at a time; an escape at any place of a long text, and in
// the tail shorter than a word, must still be found.
TEST(JsonWriter, FindsEscapesAtEveryPlaceOfALongText) {
    constexpr std::string_view sample = "ñandú y más texto"; // 20 bytes, three letters of two
    for (const char special : {'"', '\\', '\n', '\x1f', '\0'}) {
        for (std::size_t at = 0; at < sample.size(); ++at) {
            if (static_cast<unsigned char>(sample[at]) >= 0x80)
                continue; // keep the letters whole
            std::string text(sample);
            text[at] = special;
            EXPECT_EQ(nlohmann::json::parse(string_text(text)).get<std::string>(), text)
                << "escape at " << at;
        }
    }
}

TEST(JsonWriter, WritesNumbersAndLiterals) {
    std::string out;
    append_integer(out, 0);
    out.push_back(',');
    append_integer(out, -42);
    out.push_back(',');
    append_integer(out, std::numeric_limits<std::int64_t>::min());
    out.push_back(',');
    append_integer(out, std::numeric_limits<std::int64_t>::max());
    out.push_back(',');
    append_number(out, 36.5);
    out.push_back(',');
    append_number(out, std::numeric_limits<double>::quiet_NaN());
    out.push_back(',');
    append_number(out, -std::numeric_limits<double>::infinity());
    out.push_back(',');
    append_bool(out, true);
    out.push_back(',');
    append_bool(out, false);
    out.push_back(',');
    append_null(out);
    out.push_back(',');
    append_number(out, 70.0);
    EXPECT_EQ(out, "0,-42,-9223372036854775808,9223372036854775807,36.5,null,null,true,false,"
                   "null,70.0");
}

// A row's text is checked as it is written: the fault found must be the decoder's first fault,
// wherever it falls against the eight-byte words, and the bytes go out unchanged all the same.
TEST(JsonWriter, CheckedStringsReportTheFirstUtf8Fault) {
    const std::string_view texts[] = {
        "",
        "Peña",
        "ñandú y más texto largo 😀",
        "A\xC3(",
        "AB\xE2\x82",
        "\xF0\x9F\x98",
        "x\xffy\xfe",
        "ABCDEFGHIJ\xFF",
        "ABCDEFGH\xE2\x82",
        "ABCDEFGHIJ\xED\xA0\x80 surrogate",
        "ABCDEFGHIJKLMNOP\xC0\xAF overlong",
    };
    for (const std::string_view text : texts) {
        std::string out;
        const auto fault = append_checked_string(out, text);
        const auto expected = find_utf8_fault(text);
        ASSERT_EQ(fault.has_value(), expected.has_value()) << text;
        if (fault) {
            EXPECT_EQ(fault->valid_up_to, expected->valid_up_to) << text;
            EXPECT_EQ(fault->error_length, expected->error_length) << text;
        }
        EXPECT_EQ(out, "\"" + std::string(text) + "\"") << text;
    }
}

TEST(Reply, WritesScalarResultsIntoARoomyBuffer) {
    EXPECT_EQ(write_reply_json(std::int64_t{0}), "0");
    EXPECT_EQ(write_reply_json(std::int64_t{42}), "42");
    EXPECT_EQ(write_reply_json(true), "true");
    EXPECT_EQ(write_reply_json(false), "false");
    EXPECT_EQ(write_reply_json(nullptr), "null");
    EXPECT_GE(write_reply_json(nullptr).capacity(), 128u);
    EXPECT_GE(reply_buffer().capacity(), 128u);
}

} // namespace
} // namespace vurna::json
