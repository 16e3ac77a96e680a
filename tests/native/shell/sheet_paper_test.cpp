#include "shell/sheet_paper.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

using vurna::shell::paper_holds_sheet;
using vurna::shell::PaperSize;

TEST(SheetPaper, HoldsPapersWiderAndTallerThanTheSheetsMargins) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        PaperSize paper;
        bool holds;
    } cases[] = {
        {{215.9, 279.4}, true}, // Letter portrait: the sheet itself
        {{279.4, 215.9}, true}, // Letter landscape
        {{148, 210}, true},     // A5
        {{45, 39}, true},       // just more than the margins
        {{44, 279.4}, false},   // as narrow as the side margins: no room for a letter
        {{215.9, 38}, false},   // as short as the margins above and below
        {{1, 1}, false},        // GTK's smallest custom paper
        {{0, 0}, false},        {{-215.9, -279.4}, false},
        {{nan, 279.4}, false}, // a damaged page setup
        {{215.9, inf}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(paper_holds_sheet(c.paper), c.holds)
            << c.paper.width_mm << " x " << c.paper.height_mm;
}

} // namespace
