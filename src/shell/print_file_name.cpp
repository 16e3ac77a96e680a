#include "shell/print_file_name.h"

#include <algorithm>

namespace vurna::shell {
namespace {

// '/' and NUL no file system takes; the rest are refused on others, where the file may go.
bool refused(char c) {
    constexpr std::string_view others = "\\:*?\"<>|";
    return c == '/' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f ||
           others.find(c) != std::string_view::npos;
}

} // namespace

std::string print_file_base_name(std::string_view title) {
    std::string name(title);
    std::replace_if(name.begin(), name.end(), refused, '-');
    const auto first = name.find_first_not_of(" .-");
    if (first == std::string::npos)
        return "documento";
    name.erase(0, first);
    name.erase(name.find_last_not_of(" .") + 1);
    return name;
}

} // namespace vurna::shell
