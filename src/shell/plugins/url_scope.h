#pragma once

#include <string_view>
#include <vector>

namespace vurna::shell {

// Whether `url` matches one of the patterns, in which "*" stands for any text
// ("https://*", "mailto:*").
bool url_in_scope(const std::vector<std::string_view>& patterns, std::string_view url);

} // namespace vurna::shell
