/*
 * Makes the per-run key from 16 bytes that getrandom supplies, each written as two hex digits with
 * the high nibble first, so byte 167 gives "a7". matches checks a candidate against the key.
 */
#include "shell/invoke_key.h"

#include <array>
#include <cerrno>
#include <cstddef>
#include <sys/random.h>
#include <system_error>

namespace vurna::shell {

namespace {

constexpr std::size_t KEY_BYTES = 16;

std::array<unsigned char, KEY_BYTES> random_bytes() {
    std::array<unsigned char, KEY_BYTES> bytes{};
    std::size_t filled = 0;
    // getrandom may return fewer bytes than asked for or be interrupted by a signal, so the loop
    // asks again for the rest. Any other failure throws with errno.
    while (filled < bytes.size()) {
        const ssize_t got = getrandom(bytes.data() + filled, bytes.size() - filled, 0);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            throw std::system_error(errno, std::generic_category(), "getrandom");
        }
        filled += static_cast<std::size_t>(got);
    }
    return bytes;
}

} // namespace

InvokeKey InvokeKey::generate() {
    static constexpr std::string_view HEX_DIGITS = "0123456789abcdef";
    std::string text;
    text.reserve(KEY_BYTES * 2);
    for (const unsigned char byte : random_bytes()) {
        text.push_back(HEX_DIGITS[byte >> 4]);
        text.push_back(HEX_DIGITS[byte & 0x0f]);
    }
    return InvokeKey(std::move(text));
}

bool InvokeKey::matches(std::string_view candidate) const {
    // The length is public (always 32); only the digits are secret.
    if (candidate.size() != m_text.size())
        return false;
    // XOR leaves bits set wherever two characters differ, and OR collects them, so every position
    // is read even after a mismatch.
    unsigned difference = 0;
    for (std::size_t i = 0; i < m_text.size(); ++i)
        difference |= static_cast<unsigned>(static_cast<unsigned char>(m_text[i]) ^
                                            static_cast<unsigned char>(candidate[i]));
    return difference == 0;
}

} // namespace vurna::shell
