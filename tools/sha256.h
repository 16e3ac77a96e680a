#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace vurna::tools {

// SHA-256 of `data` (FIPS 180-4); the build tool needs nothing else of a crypto library.
std::array<std::uint8_t, 32> sha256(std::string_view data);

// Standard Base64 with padding (RFC 4648).
std::string base64(const std::uint8_t* data, std::size_t size);

// "'sha256-<Base64 digest>'": the hash-source form of a content security policy.
std::string csp_hash_source(std::string_view script);

} // namespace vurna::tools
