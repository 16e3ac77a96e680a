#pragma once

#include <string_view>

namespace vurna::shell {

// The Content-Type of a page file: a path ending in ".svg" is an SVG image; otherwise a known
// signature of the bytes decides; otherwise the text after the
// last "." of the path; and anything else is served as HTML.
std::string_view content_type_of(std::string_view path, std::string_view bytes);

// The type recognised from the first bytes of a file, or empty when none is.
std::string_view sniff_content_type(std::string_view bytes);

} // namespace vurna::shell
