#pragma once

namespace vurna::shell {

// A paper as it is fed for printing, portrait: its width and height in millimetres.
struct PaperSize {
    double width_mm = 0;
    double height_mm = 0;
};

// Whether the paper can hold the page's sheets, which are drawn for Letter portrait with margins
// of their own: a paper on which not even those margins fit shows none of the sheet's text.
bool paper_holds_sheet(PaperSize paper);

} // namespace vurna::shell
