#pragma once

#include <string>
#include <string_view>

namespace vurna::tools {

// "'sha256-<Base64 digest>'": the hash-source form of a content security policy.
std::string csp_hash_source(std::string_view script);

} // namespace vurna::tools
