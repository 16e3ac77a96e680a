/*
 * Matches URLs against the grants' patterns, with "*" as the only wildcard. url_in_scope accepts a
 * URL when any pattern matches it whole.
 */
#include "shell/plugins/url_scope.h"

namespace vurna::shell {
namespace {

bool glob_matches(std::string_view pattern, std::string_view text) {
    // Classic wildcard matching with one back-tracking point for the last "*".
    std::size_t p = 0;
    std::size_t t = 0;
    std::size_t star = std::string_view::npos;
    std::size_t star_text = 0;
    while (t < text.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            // Remembers the star and where the text stood, first letting the star match nothing.
            star = p++;
            star_text = t;
        } else if (p < pattern.size() && pattern[p] == text[t]) {
            ++p;
            ++t;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            t = ++star_text;
        } else {
            return false;
        }
    }
    // Trailing stars match empty text.
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

} // namespace

bool url_in_scope(const std::vector<std::string_view>& patterns, std::string_view url) {
    for (const std::string_view pattern : patterns) {
        if (glob_matches(pattern, url))
            return true;
    }
    return false;
}

} // namespace vurna::shell
