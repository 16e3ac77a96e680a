/*
 * Turns a finite double into JSON number text for append_real. shortest_digits asks std::to_chars
 * for the shortest scientific form and splits it into a digit string and the decimal exponent of
 * its first digit. append_real writes the sign, then uses append_plain for exponents -5 through 15
 * and append_exponent_form outside that range. Zero is written directly and never reaches the
 * digit split.
 */
#include "json/number_text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string_view>

namespace vurna::json {

namespace {

// The shortest round-trip digits of a positive finite value and the decimal exponent of
// the first digit: 36.5 gives "365" and 1.
struct ShortestDigits {
    std::string digits;
    int exponent = 0;
};

ShortestDigits shortest_digits(double magnitude) {
    // Scientific form without a precision is the shortest text that reads back the same:
    // "3.65e+01".
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                      std::chars_format::scientific);
    const std::string_view text(buffer.data(),
                                static_cast<std::size_t>(result.ptr - buffer.data()));
    const std::size_t e = text.find('e');

    ShortestDigits shortest;
    // The mantissa's digits lie before 'e' with the point dropped, and the signed exponent follows
    // the 'e'.
    for (const char c : text.substr(0, e)) {
        if (c != '.')
            shortest.digits.push_back(c);
    }
    std::string_view exponent = text.substr(e + 1);
    const bool negative = exponent.front() == '-';
    exponent.remove_prefix(1); // to_chars always writes the exponent's sign
    std::from_chars(exponent.data(), exponent.data() + exponent.size(), shortest.exponent);
    if (negative)
        shortest.exponent = -shortest.exponent;
    return shortest;
}

void append_plain(std::string& out, const std::string& digits, int exponent) {
    const int count = static_cast<int>(digits.size());
    // Values below 1: 0.00001 has digits "1" and exponent -5, giving "0.", then four zeros, then
    // "1".
    if (exponent < 0) {
        out.append("0.");
        out.append(static_cast<std::size_t>(-exponent - 1), '0');
        out.append(digits);
    } else if (count - 1 <= exponent) {
        out.append(digits);
        out.append(static_cast<std::size_t>(exponent + 1 - count), '0');
        out.append(".0");
    } else {
        const auto point = static_cast<std::size_t>(exponent + 1);
        out.append(digits, 0, point);
        out.push_back('.');
        out.append(digits, point);
    }
}

void append_exponent_form(std::string& out, const std::string& digits, int exponent) {
    out.push_back(digits.front());
    if (digits.size() > 1) {
        out.push_back('.');
        out.append(digits, 1);
    }
    out.push_back('e');
    // The exponent always carries a sign, as in 1e+16 and 1.5e-7.
    out.push_back(exponent < 0 ? '-' : '+');
    out.append(std::to_string(exponent < 0 ? -exponent : exponent));
}

} // namespace

void append_real(std::string& out, double value) {
    // The sign comes from signbit, so negative zero is written as -0.0.
    if (std::signbit(value))
        out.push_back('-');
    if (value == 0.0) {
        out.append("0.0");
        return;
    }
    const ShortestDigits shortest = shortest_digits(std::fabs(value));
    if (shortest.exponent >= -5 && shortest.exponent <= 15)
        append_plain(out, shortest.digits, shortest.exponent);
    else
        append_exponent_form(out, shortest.digits, shortest.exponent);
}

} // namespace vurna::json
