/*
 * Checks and decodes UTF-8 one character at a time. decode_utf8_step finds the lead byte's width,
 * checks each following byte, and builds the code point six bits at a time; second_byte_range
 * applies only to the second byte. find_utf8_fault walks a text with it, skips ASCII, and stops at
 * the first invalid or incomplete sequence. describe_utf8_fault turns that stop into a message.
 */
#include "json/utf8.h"

#include <cstdint>

namespace vurna::json {

namespace {

bool in_range(unsigned char byte, unsigned char low, unsigned char high) {
    return byte >= low && byte <= high;
}

bool is_continuation(unsigned char byte) {
    return in_range(byte, 0x80, 0xBF);
}

// The allowed range of a sequence's second byte, which rules out overlong forms,
// surrogates and code points above U+10FFFF.
std::pair<unsigned char, unsigned char> second_byte_range(unsigned char lead) {
    switch (lead) {
    case 0xE0:
        return {0xA0, 0xBF};
    case 0xED:
        return {0x80, 0x9F};
    case 0xF0:
        return {0x90, 0xBF};
    case 0xF4:
        return {0x80, 0x8F};
    default:
        return {0x80, 0xBF};
    }
}

// Width 0 marks bytes that cannot start a character: continuation bytes 0x80 to 0xBF, the overlong
// leads 0xC0 and 0xC1, and 0xF5 and above.
std::size_t sequence_width(unsigned char lead) {
    if (lead < 0x80)
        return 1;
    if (in_range(lead, 0xC2, 0xDF))
        return 2;
    if (in_range(lead, 0xE0, 0xEF))
        return 3;
    if (in_range(lead, 0xF0, 0xF4))
        return 4;
    return 0;
}

} // namespace

Utf8Step decode_utf8_step(std::string_view bytes, std::size_t at) {
    const auto byte = [&](std::size_t offset) {
        return static_cast<unsigned char>(bytes[at + offset]);
    };
    const unsigned char lead = byte(0);
    const std::size_t width = sequence_width(lead);
    if (width == 1)
        return {Utf8Step::Kind::Valid, lead, 1};
    if (width == 0)
        return {Utf8Step::Kind::Invalid, 0, 1};

    // The lead keeps 7 minus width payload bits, so a three-byte lead is masked with 0x0F.
    const std::uint32_t lead_bits = lead & (0x7Fu >> width);
    std::uint32_t code_point = lead_bits;
    for (std::size_t offset = 1; offset < width; ++offset) {
        // An incomplete step spans every remaining byte, and find_utf8_fault then reports no error
        // length.
        if (at + offset >= bytes.size())
            return {Utf8Step::Kind::Incomplete, 0, bytes.size() - at};
        const unsigned char next = byte(offset);
        const bool fits = offset == 1 ? in_range(next, second_byte_range(lead).first,
                                                 second_byte_range(lead).second)
                                      : is_continuation(next);
        if (!fits)
            return {Utf8Step::Kind::Invalid, 0, offset};
        // For C3 A9, 0x03 shifted left by six and joined with 0x29 gives U+00E9.
        code_point = (code_point << 6) | (next & 0x3Fu);
    }
    return {Utf8Step::Kind::Valid, static_cast<char32_t>(code_point), width};
}

std::optional<Utf8Fault> find_utf8_fault(std::string_view bytes) {
    std::size_t at = 0;
    while (at < bytes.size()) {
        // Runs of ASCII need no decoding.
        if (static_cast<unsigned char>(bytes[at]) < 0x80) {
            ++at;
            continue;
        }
        const Utf8Step step = decode_utf8_step(bytes, at);
        switch (step.kind) {
        case Utf8Step::Kind::Valid:
            at += step.length;
            break;
        case Utf8Step::Kind::Invalid:
            // valid_up_to is the start of the bad sequence, so every byte before it decoded.
            return Utf8Fault{at, step.length};
        case Utf8Step::Kind::Incomplete:
            return Utf8Fault{at, std::nullopt};
        }
    }
    return std::nullopt;
}

std::string describe_utf8_fault(const Utf8Fault& fault) {
    if (fault.error_length)
        return "invalid utf-8 sequence of " + std::to_string(*fault.error_length) +
               " bytes from index " + std::to_string(fault.valid_up_to);
    return "incomplete utf-8 byte sequence from index " + std::to_string(fault.valid_up_to);
}

} // namespace vurna::json
