#include "shell/sheet_paper.h"

#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <string>

namespace {

using vurna::shell::area_at_scale;
using vurna::shell::paper_holds_sheet;
using vurna::shell::PaperSize;
using vurna::shell::smallest_scale;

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

// A scale is the share of the paper that the sheet is printed on, from its top left corner, as
// far as WebKit can lay the sheet out whole: no narrower than two thirds of Letter's width.
TEST(SheetPaper, PrintsAtAScaleOnThatShareOfThePaperWithinWhatWebKitCanLayOut) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const PaperSize letter{215.9, 279.4};
    const PaperSize a4{210, 297};
    const struct {
        PaperSize paper;
        double scale;
        std::optional<PaperSize> area;
    } cases[] = {
        {letter, 1, letter},
        {letter, 0.8, PaperSize{172.72, 223.52}},
        {letter, 0.67, PaperSize{144.653, 187.198}},
        {a4, 0.7, PaperSize{147, 207.9}},
        {{100, 150}, 1, PaperSize{100, 150}}, // a narrow paper prints as it always did
        {letter, 0.66, std::nullopt},         // WebKit would lay the sheet out narrower
        {a4, 0.68, std::nullopt},
        {{100, 150}, 0.9, std::nullopt},
        {letter, 1.5, std::nullopt}, // larger than the paper
        {letter, nan, std::nullopt},
        {{1, 1}, 1, std::nullopt}, // no paper for the sheet at all
    };
    for (const auto& c : cases) {
        const auto area = area_at_scale(c.paper, c.scale);
        const std::string where = std::to_string(c.paper.width_mm) + " x " +
                                  std::to_string(c.paper.height_mm) + " at " +
                                  std::to_string(c.scale);
        ASSERT_EQ(area.has_value(), c.area.has_value()) << where;
        if (area) {
            EXPECT_NEAR(area->width_mm, c.area->width_mm, 0.01) << where;
            EXPECT_NEAR(area->height_mm, c.area->height_mm, 0.01) << where;
        }
    }
    EXPECT_NEAR(smallest_scale(letter), 2.0 / 3, 1e-9);
}

} // namespace
