#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vurna::json {

// One step of decoding UTF-8 from a byte position.
struct Utf8Step {
    enum class Kind {
        Valid,      // `code_point` spans `length` bytes
        Invalid,    // the `length` bytes from here form no character
        Incomplete, // the text ends inside a character
    };
    Kind kind = Kind::Valid;
    char32_t code_point = 0;
    std::size_t length = 0;
};

// Decodes the character at `at` (< bytes.size()). A bad sequence's length counts the
// bytes up to, but not including, the first one that cannot continue it.
Utf8Step decode_utf8_step(std::string_view bytes, std::size_t at);

// Where a text stops being valid UTF-8 and why.
struct Utf8Fault {
    std::size_t valid_up_to = 0;
    // The length of the invalid sequence; none when the text ends inside a character.
    std::optional<std::size_t> error_length;
};

std::optional<Utf8Fault> find_utf8_fault(std::string_view bytes);

// "invalid utf-8 sequence of {} bytes from index {}" or
// "incomplete utf-8 byte sequence from index {}".
std::string describe_utf8_fault(const Utf8Fault& fault);

} // namespace vurna::json
