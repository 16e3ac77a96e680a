#pragma once

#include <optional>

namespace vurna::shell {

// A paper as it is fed for printing, portrait: its width and height in millimetres.
struct PaperSize {
    double width_mm = 0;
    double height_mm = 0;
};

// Whether the paper can hold the page's sheets, which are drawn for Letter portrait with margins
// of their own: a paper on which not even those margins fit shows none of the sheet's text.
bool paper_holds_sheet(PaperSize paper);

// The part of a paper, from its top left corner, that a sheet printed at a scale below 100 %
// fills as it fills the whole paper at 100 %.
struct PrintableArea {
    double width_mm = 0;
    double height_mm = 0;
};

// The area of `paper` that prints the sheet at `scale` (1 for 100 %), or nothing when the sheet
// cannot be printed at that scale there: WebKit's own scale moves where its papers end but not
// the page breaks of the sheet, so a scale is applied as a smaller printable area, which can
// neither be larger than the paper nor so narrow that WebKit cuts the sheet at its side.
std::optional<PrintableArea> area_at_scale(PaperSize paper, double scale);

// The smallest scale (1 for 100 %) at which the sheet can be printed on `paper`.
double smallest_scale(PaperSize paper);

} // namespace vurna::shell
