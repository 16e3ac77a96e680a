#pragma once

#include <string>
#include <string_view>

namespace vurna::shell {

// The name, without extension, that "Print to File" offers for a document called `title`: the
// title with the characters that a file system refuses (and that some refuse) made dashes,
// "documento" when nothing is left, and cut at a character's end so that it fits a file name
// with ".pdf" after it.
std::string print_file_base_name(std::string_view title);

} // namespace vurna::shell
