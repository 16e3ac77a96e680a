#include "json/number_text.h"
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <random>

namespace vurna::json {
namespace {

std::string number_text(double value) {
    std::string out;
    append_real(out, value);
    return out;
}

TEST(NumberText, WritesTheFixedForms) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0.0, "0.0"},
        {-0.0, "-0.0"},
        {1.0, "1.0"},
        {70.0, "70.0"},
        {100.0, "100.0"},
        {36.5, "36.5"},
        {-2.5, "-2.5"},
        {0.1, "0.1"},
        {0.5, "0.5"},
        {24.221453287197235, "24.221453287197235"},
        // Plain notation reaches down to 1e-5 ...
        {0.00001, "0.00001"},
        {0.000015, "0.000015"},
        // ... and below it the exponent form starts.
        {0.000001, "1e-6"},
        {0.0000099, "9.9e-6"},
        {1.5e-7, "1.5e-7"},
        // Plain notation reaches up to below 1e16 ...
        {1e15, "1000000000000000.0"},
        {9007199254740993.0, "9007199254740992.0"},
        {123456789012.5, "123456789012.5"},
        // ... and from 1e16 on the exponent form starts.
        {1e16, "1e+16"},
        {1e20, "1e+20"},
        {-1.25e17, "-1.25e+17"},
        {1.7976931348623157e308, "1.7976931348623157e+308"},
        {5e-324, "5e-324"},
        {std::numeric_limits<double>::min(), "2.2250738585072014e-308"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(number_text(c.value), c.text) << "value " << c.value;
}

// Any finite double must read back bit for bit from its text, whatever its notation.
TEST(NumberText, ReadsBackAsTheSameDouble) {
    std::mt19937_64 random(20261214);
    int checked = 0;
    while (checked < 20000) {
        const std::uint64_t bits = random();
        double value = 0;
        std::memcpy(&value, &bits, sizeof value);
        if (!std::isfinite(value))
            continue;
        ++checked;
        const std::string text = number_text(value);
        const double back = std::strtod(text.c_str(), nullptr);
        ASSERT_EQ(std::memcmp(&back, &value, sizeof value), 0) << text;
        ASSERT_TRUE(text.find('.') != std::string::npos || text.find('e') != std::string::npos)
            << text;
    }
}

} // namespace
} // namespace vurna::json
