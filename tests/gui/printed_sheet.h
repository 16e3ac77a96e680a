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

// The pages of a PDF with their lines, as poppler's pdftotext lays them out.
inline std::vector<PrintedPage> printed_pages(const std::filesystem::path& pdf) {
    const std::string layout =
        output_of("timeout 60 pdftotext -bbox-layout '" + pdf.string() + "' - 2>/dev/null");
    static const std::regex mark(
        R"re(<page width="([\d.]+)" height="([\d.]+)">|<line xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">|<word [^>]*>([^<]*)</word>)re");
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

// What is wrong with the printed pages of `sheet`, one line each; "" when nothing is. The pages
// are `paper` (points, portrait) with room for a printer's edge.
inline std::string sheet_problems(const std::vector<PrintedPage>& pages, const SheetText& sheet,
                                  std::pair<double, double> paper) {
    constexpr double TOLERANCE_PT = 1;
    // No printer prints this close to the paper's edge, and no sheet draws there.
    constexpr double EDGE_PT = 18;
    static const std::regex page_number(R"(Página (\d+) de (\d+))");
    std::string problems;
    const auto problem = [&](const std::string& what) { problems += what + "\n"; };
    if (pages.empty())
        return "no page came out\n";
    std::string all;
    for (std::size_t n = 0; n < pages.size(); ++n) {
        const PrintedPage& page = pages[n];
        const std::string where = "page " + std::to_string(n + 1) + ": ";
        const std::string text = one_spaced(page.text());
        all += text + " ";
        if (std::abs(page.width - paper.first) > TOLERANCE_PT ||
            std::abs(page.height - paper.second) > TOLERANCE_PT)
            problem(where + "paper " + std::to_string(page.width) + " x " +
                    std::to_string(page.height) + " pt");
        if (std::none_of(sheet.body.begin(), sheet.body.end(),
                         [&](const std::string& phrase) { return text.find(phrase) != text.npos; }))
            problem(where + "nothing of the body, only:\n" + page.text());
        std::smatch number;
        if (std::regex_search(text, number, page_number) &&
            (std::stoul(number[1]) != n + 1 || std::stoul(number[2]) != pages.size()))
            problem(where + "headed " + number.str() + " of " + std::to_string(pages.size()));
        if (pages.size() > 1 && !std::regex_search(text, number, page_number))
            problem(where + "no \"Página n de m\" on a sheet of several pages");
        if (text.find(sheet.foot) == std::string::npos)
            problem(where + "without the foot");
        // The foot's first line stands below every line of the body.
        const std::string foot_start = sheet.foot.substr(0, 16);
        double foot_top = page.height;
        double body_bottom = 0;
        for (const PrintedLine& line : page.lines) {
            // The watermark is drawn over the body on purpose.
            if (line.text.find("GRATUITO") != std::string::npos)
                continue;
            if (line.top < EDGE_PT || line.bottom > page.height - EDGE_PT || line.left < EDGE_PT ||
                line.right > page.width - EDGE_PT)
                problem(where + "at the paper's edge (" + std::to_string(line.left) + ", " +
                        std::to_string(line.top) + " pt): " + line.text);
            if (line.text.find(foot_start) != std::string::npos)
                foot_top = std::min(foot_top, line.top);
            if (std::any_of(sheet.body.begin(), sheet.body.end(), [&](const std::string& phrase) {
                    return line.text.find(phrase) != std::string::npos;
                }))
                body_bottom = std::max(body_bottom, line.bottom);
        }
        if (body_bottom > foot_top + TOLERANCE_PT)
            problem(where + "the foot at " + std::to_string(foot_top) +
                    " pt runs over the body, which reaches " + std::to_string(body_bottom) +
                    " pt:\n" + page.text());
    }
    for (const std::string& phrase : sheet.body) {
        if (all.find(phrase) == std::string::npos)
            problem("missing: " + phrase);
    }
    return problems;
}

} // namespace vurna::gui_test
