#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace vurna::bench {

// The parts joined in order into one text.
inline std::string concat(std::initializer_list<std::string_view> parts) {
    std::string text;
    for (std::string_view part : parts)
        text.append(part);
    return text;
}

} // namespace vurna::bench
