#pragma once

#include <string>
#include <string_view>

namespace vurna::shell {

// The path of an address, whole ("vurna://localhost/a?b") or from its path on ("/a?b"):
// without scheme and host, and without everything from the first "?" or "#" on.
std::string_view uri_path(std::string_view uri);

// Replaces every "%XY" with the byte it names; a "%" not followed by two hex digits stays as
// it is. The result is bytes, not necessarily UTF-8.
std::string percent_decode(std::string_view text);

// The bytes as UTF-8 text: each maximal invalid sequence becomes one U+FFFD.
std::string to_utf8_lossy(std::string_view bytes);

} // namespace vurna::shell
