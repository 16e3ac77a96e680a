#pragma once

// What came out of a print, read as a person reads the paper: its pages, each page's size and the
// lines of text on it with where they stand; and what a sheet must show there.
#include "program_window.h"

#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

namespace vurna::gui_test {

// A line of text on a page, in points from the page's top left corner.
struct PrintedLine {
    std::string text;
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
};

struct PrintedPage {
    double width = 0; // points
    double height = 0;
    std::vector<PrintedLine> lines;

    std::string text() const {
        std::string all;
        for (const PrintedLine& line : lines)
            all += line.text + "\n";
        return all;
    }
};

inline std::string xml_text(std::string text) {
    static const std::pair<const char*, const char*> entities[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
    for (const auto& [entity, character] : entities) {
        for (auto at = text.find(entity); at != std::string::npos; at = text.find(entity, at + 1))
            text.replace(at, std::string(entity).size(), character);
    }
    return text;
}

// The pages of a PDF with their lines, as poppler's pdftotext lays them out; a line cut by the
// paper's edge may start before it.
inline std::vector<PrintedPage> printed_pages(const std::filesystem::path& pdf) {
    const std::string layout =
        output_of("timeout 60 pdftotext -bbox-layout '" + pdf.string() + "' - 2>/dev/null");
    static const std::regex mark(
        R"re(<page width="([\d.]+)" height="([\d.]+)">|<line xMin="(-?[\d.]+)" yMin="(-?[\d.]+)" xMax="(-?[\d.]+)" yMax="(-?[\d.]+)">|<word [^>]*>([^<]*)</word>)re");
    std::vector<PrintedPage> pages;
    for (auto it = std::sregex_iterator(layout.begin(), layout.end(), mark);
         it != std::sregex_iterator(); ++it) {
        const std::smatch& m = *it;
        if (m[1].matched) {
            pages.push_back({std::stod(m[1]), std::stod(m[2]), {}});
        } else if (m[3].matched && !pages.empty()) {
            pages.back().lines.push_back(
                {"", std::stod(m[3]), std::stod(m[4]), std::stod(m[5]), std::stod(m[6])});
        } else if (m[7].matched && !pages.empty() && !pages.back().lines.empty()) {
            std::string& text = pages.back().lines.back().text;
            text += (text.empty() ? "" : " ") + xml_text(m[7]);
        }
    }
    return pages;
}

// A sheet as it must come out: the phrases of its body (each within one printed line), and the
// text of its foot, which every page carries below the body.
struct SheetText {
    std::vector<std::string> body;
    std::string foot;
    // Phrases that come out once each and in this order, read page by page from the top.
    std::vector<std::string> in_order = {};
    // Phrases of the signature, which only the last page carries.
    std::vector<std::string> signature = {};
    // The pages that the sheet takes, when the case knows it.
    std::size_t pages = 0;
};

// Text with every run of blanks made one space.
inline std::string one_spaced(const std::string& text) {
    std::string out;
    for (const char c : text) {
        const bool blank = c == ' ' || c == '\n' || c == '\t' || c == '\f';
        if (!blank)
            out += c;
        else if (!out.empty() && out.back() != ' ')
            out += ' ';
    }
    return out;
}

// A "Página k de m" that a page's header line shows, and where its line stands.
struct PageNumber {
    std::size_t page = 0;
    std::size_t of = 0;
    double top = 0; // points from the paper's top
};

inline std::vector<PageNumber> page_numbers(const PrintedPage& page) {
    static const std::regex number(R"(Página (\d+) de (\d+))");
    std::vector<PageNumber> found;
    for (const PrintedLine& line : page.lines) {
        const std::string text = one_spaced(line.text);
        for (auto it = std::sregex_iterator(text.begin(), text.end(), number);
             it != std::sregex_iterator(); ++it)
            found.push_back({std::stoul((*it)[1]), std::stoul((*it)[2]), line.top});
    }
    return found;
}

// A line of the certificate's watermark "GRATUITO", drawn slanted over the body on purpose:
// poppler may read its letters one by one.
inline bool is_watermark(const PrintedLine& line) {
    const std::string letters = "GRATUITO";
    return std::any_of(line.text.begin(), line.text.end(), [](char c) { return c != ' '; }) &&
           std::all_of(line.text.begin(), line.text.end(),
                       [&](char c) { return c == ' ' || letters.find(c) != std::string::npos; });
}

// The header line stands in the paper's top margin.
constexpr double HEADER_ZONE_PT = 100;

inline std::string page_number_text(const PageNumber& number) {
    return "Página " + std::to_string(number.page) + " de " + std::to_string(number.of) + " at " +
           std::to_string(number.top) + " pt";
}

// The page's text with its lines from top to bottom, one space between words and lines.
inline std::string text_down_the_page(const PrintedPage& page) {
    std::vector<PrintedLine> lines = page.lines;
    std::stable_sort(lines.begin(), lines.end(),
                     [](const PrintedLine& a, const PrintedLine& b) { return a.top < b.top; });
    std::string text;
    for (const PrintedLine& line : lines)
        text += one_spaced(line.text) + " ";
    return text;
}

inline std::size_t occurrences(const std::string& text, const std::string& phrase) {
    std::size_t count = 0;
    for (auto at = text.find(phrase); at != std::string::npos; at = text.find(phrase, at + 1))
        ++count;
    return count;
}

// What is wrong with the printed pages of `sheet`, one line each; "" when nothing is. The pages
// are `paper` (points, portrait) with room for a printer's edge, the sheet printed at `scale`
// (1 for 100 %), which shrinks its own margins too. Each page of a sheet of several
// pages carries its own header line "Página k de m" at its top and its own foot below all its
// text; the signature closes the last page, and the sheet's text comes out whole, once, in order.
inline std::string sheet_problems(const std::vector<PrintedPage>& pages, const SheetText& sheet,
                                  std::pair<double, double> paper, double scale = 1) {
    constexpr double TOLERANCE_PT = 1;
    // No printer prints this close to the paper's edge, and no sheet at 100 % draws there.
    const double edge_pt = 18 * std::min(1.0, scale);
    std::string problems;
    const auto problem = [&](const std::string& what) { problems += what + "\n"; };
    if (pages.empty())
        return "no page came out\n";
    if (sheet.pages != 0 && pages.size() != sheet.pages)
        problem(std::to_string(pages.size()) + " pages where the sheet takes " +
                std::to_string(sheet.pages));
    const std::string foot_start = sheet.foot.substr(0, 16);
    std::string all;
    for (std::size_t n = 0; n < pages.size(); ++n) {
        const PrintedPage& page = pages[n];
        const std::string where = "page " + std::to_string(n + 1) + ": ";
        const std::string text = one_spaced(page.text());
        all += text_down_the_page(page);
        if (std::abs(page.width - paper.first) > TOLERANCE_PT ||
            std::abs(page.height - paper.second) > TOLERANCE_PT)
            problem(where + "paper " + std::to_string(page.width) + " x " +
                    std::to_string(page.height) + " pt");
        if (std::none_of(sheet.body.begin(), sheet.body.end(),
                         [&](const std::string& phrase) { return text.find(phrase) != text.npos; }))
            problem(where + "nothing of the body, only:\n" + page.text());

        const auto numbers = page_numbers(page);
        if (pages.size() > 1 && numbers.empty())
            problem(where + "no \"Página n de m\" on a sheet of several pages");
        if (numbers.size() > 1)
            problem(where + std::to_string(numbers.size()) + " \"Página n de m\"");
        for (const PageNumber& number : numbers) {
            if (number.page != n + 1 || number.of != pages.size())
                problem(where + "headed " + page_number_text(number) + ", of " +
                        std::to_string(pages.size()) + " pages");
            else if (number.top > HEADER_ZONE_PT)
                problem(where + "headed " + page_number_text(number) + ", below the top " +
                        std::to_string(int(HEADER_ZONE_PT)) + " pt");
        }

        const std::size_t feet = occurrences(text, sheet.foot);
        if (feet != 1)
            problem(where +
                    (feet == 0 ? std::string("without the foot") : std::to_string(feet) + " feet"));
        double foot_top = page.height;
        for (const PrintedLine& line : page.lines) {
            if (line.text.find(foot_start) != std::string::npos)
                foot_top = std::min(foot_top, line.top);
        }
        // The foot's lines stand below every other line of the page but the watermark, which is
        // drawn over the body on purpose.
        const auto in_foot = [&](const PrintedLine& line) {
            const std::string words = one_spaced(line.text);
            return line.top >= foot_top - TOLERANCE_PT && !words.empty() &&
                   sheet.foot.find(words) != std::string::npos;
        };
        // Smaller than the paper, the sheet keeps to the share of it that the scale gives, from
        // its top left corner: a Letter page as wide as the paper, shrunk by the scale.
        const double scaled_right = paper.first * std::min(1.0, scale);
        const double scaled_bottom = paper.first * 792 / 612 * std::min(1.0, scale);
        for (const PrintedLine& line : page.lines) {
            if (is_watermark(line))
                continue;
            if (line.top < edge_pt || line.bottom > page.height - edge_pt || line.left < edge_pt ||
                line.right > page.width - edge_pt)
                problem(where + "at the paper's edge (" + std::to_string(line.left) + ", " +
                        std::to_string(line.top) + " pt): " + line.text);
            if (scale < 1 && (line.right > scaled_right + TOLERANCE_PT ||
                              line.bottom > scaled_bottom + TOLERANCE_PT))
                problem(where + "beyond the scaled sheet (" + std::to_string(line.right) + ", " +
                        std::to_string(line.bottom) + " pt): " + line.text);
            if (!in_foot(line) && line.bottom > foot_top + TOLERANCE_PT)
                problem(where + "the foot at " + std::to_string(foot_top) +
                        " pt stands above a line that reaches " + std::to_string(line.bottom) +
                        " pt: " + line.text);
        }

        for (const std::string& phrase : sheet.signature) {
            const bool here = text.find(phrase) != std::string::npos;
            if (here != (n + 1 == pages.size()))
                problem(where + (here ? "the signature's \"" + phrase + "\" before the last page"
                                      : "the last, without the signature's \"" + phrase + "\""));
        }
    }
    for (const std::string& phrase : sheet.body) {
        if (all.find(phrase) == std::string::npos)
            problem("missing: " + phrase);
    }
    std::size_t last_at = 0;
    std::string last;
    for (const std::string& phrase : sheet.in_order) {
        const std::size_t count = occurrences(all, phrase);
        if (count != 1) {
            problem(std::to_string(count) + " times: " + phrase);
            continue;
        }
        const std::size_t at = all.find(phrase);
        if (at < last_at)
            problem("\"" + phrase + "\" before \"" + last + "\"");
        last_at = at;
        last = phrase;
    }
    return problems;
}

} // namespace vurna::gui_test
