#include "shell/print_file_name.h"

#include <algorithm>
#include <cstddef>

namespace vurna::shell {
namespace {

// A file name takes at most 255 bytes on the usual file systems, and "Print to File" adds ".pdf".
constexpr std::size_t MAX_BASE_NAME_BYTES = 255 - 4;

// Shortens UTF-8 `name` to at most `bytes` bytes without splitting a character.
void cut_to(std::string& name, std::size_t bytes) {
    if (name.size() <= bytes)
        return;
    std::size_t end = bytes;
    while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80)
        --end;
    name.erase(end);
}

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
    cut_to(name, MAX_BASE_NAME_BYTES);
    name.erase(name.find_last_not_of(" .") + 1);
    return name;
}

} // namespace vurna::shell
