// What paper the page's sheets can be printed on, and at what scale.
#include "shell/sheet_paper.h"

#include <cmath>

namespace vurna::shell {
namespace {

// The widest margins that a sheet draws: the prescription's 22 mm at each side and 18 mm above
// and 20 mm below its text.
constexpr double SIDE_MARGINS_MM = 44;
constexpr double TOP_AND_BOTTOM_MARGINS_MM = 38;

// WebKit lays a page out at most twice as wide, in CSS pixels, as its printable width is in
// points; the sheet is 215.9 mm, 816 CSS pixels, wide. On a narrower area it would cut the sheet
// and lay its page breaks out for other papers than it prints on.
constexpr double SHEET_WIDTH_PX = 215.9 / 25.4 * 96;
constexpr double WIDEST_LAYOUT_PER_POINT = 2;
constexpr double MM_PER_POINT = 25.4 / 72;
constexpr double NARROWEST_AREA_MM = SHEET_WIDTH_PX / WIDEST_LAYOUT_PER_POINT * MM_PER_POINT;

// A scale typed in whole percents is compared at that precision.
constexpr double SCALE_ROUNDING = 1e-9;

} // namespace

bool paper_holds_sheet(PaperSize paper) {
    // A damaged page setup may give anything, not a number included.
    return std::isfinite(paper.width_mm) && std::isfinite(paper.height_mm) &&
           paper.width_mm > SIDE_MARGINS_MM && paper.height_mm > TOP_AND_BOTTOM_MARGINS_MM;
}

double smallest_scale(PaperSize paper) {
    return NARROWEST_AREA_MM / paper.width_mm;
}

std::optional<PrintableArea> area_at_scale(PaperSize paper, double scale) {
    if (!paper_holds_sheet(paper) || !std::isfinite(scale) || scale > 1 + SCALE_ROUNDING)
        return std::nullopt;
    // At 100 % the sheet takes the whole paper, whatever its width.
    if (scale >= 1 - SCALE_ROUNDING)
        return PrintableArea{paper.width_mm, paper.height_mm};
    if (scale + SCALE_ROUNDING < smallest_scale(paper))
        return std::nullopt;
    return PrintableArea{paper.width_mm * scale, paper.height_mm * scale};
}

} // namespace vurna::shell
