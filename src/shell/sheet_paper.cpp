// What paper the page's sheets can be printed on.
#include "shell/sheet_paper.h"

#include <cmath>

namespace vurna::shell {
namespace {

// The widest margins that a sheet draws: the prescription's 22 mm at each side and 18 mm above
// and 20 mm below its text.
constexpr double SIDE_MARGINS_MM = 44;
constexpr double TOP_AND_BOTTOM_MARGINS_MM = 38;

} // namespace

bool paper_holds_sheet(PaperSize paper) {
    // A damaged page setup may give anything, not a number included.
    return std::isfinite(paper.width_mm) && std::isfinite(paper.height_mm) &&
           paper.width_mm > SIDE_MARGINS_MM && paper.height_mm > TOP_AND_BOTTOM_MARGINS_MM;
}

} // namespace vurna::shell
