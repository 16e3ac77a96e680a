#pragma once

#include <string>

namespace vurna::json {

// Appends a finite real as the shortest digits that read back as the same double: plain
// notation with at least one decimal (70.0, 0.00001) from 1e-5 up to below 1e16, exponent
// notation outside (1e+16, 1.5e-7). Callers write null for values that are not finite.
void append_real(std::string& out, double value);

} // namespace vurna::json
