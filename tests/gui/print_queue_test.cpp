// Printing to a real CUPS queue through the program's print dialog, clicked as the doctor does:
// whatever orientation, copies or paper is chosen there, the queue receives the whole sheet as it
// is laid out on portrait paper, and what its printer puts on paper shows every line of it. And
// what the dialog offers a queue and a file: pages per side where the printer lays them out, PDF
// alone for a file.
#include "cups_queue.h"
#include "print_dialog_person.h"
#include "printed_sheet.h"

#include <gtest/gtest.h>
#include <memory>
#include <regex>
#include <tuple>

namespace {

using namespace vurna::gui_test;

// The prescription of seven drugs runs onto a second page.
constexpr int DRUGS = 7;
const char* const CERTIFICADO = "Reposo absoluto por tres días a partir de la fecha.";
// A certificate of this many lines runs onto a second page.
constexpr int CERTIFICATE_LINES = 45;

// A certificate's text of `count` lines, each told apart from the others by its number.
std::vector<std::string> certificate_lines(int count) {
    std::vector<std::string> lines;
    for (int n = 1; n <= count; ++n)
        lines.push_back("Renglón" + std::to_string(n) + ": control de la evolución del paciente.");
    return lines;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += (text.empty() ? "" : "\n") + line;
    return text;
}

// The certificate of `lines` lines, or of CERTIFICADO alone when none.
SheetText certificate_text(int lines) {
    const std::vector<std::string> text =
        lines == 0 ? std::vector<std::string>{CERTIFICADO} : certificate_lines(lines);
    SheetText sheet{{"CERTIFICADO MÉDICO", "La Paz, 5 de abril de 2026", "Dr. Ana Quispe",
                     "MSP-12345", "El médico que suscribe Certifica:", "Firma y sello del médico"},
                    "* El presente certificado médico se constituye como único documento válido a "
                    "nivel nacional, para acreditar el estado de salud de la persona, el cual debe "
                    "estar impreso y contener la firma y sello del médico que lo suscribe.",
                    text,
                    {"Firma y sello del médico"},
                    lines == 0 ? 1u : 2u};
    sheet.body.insert(sheet.body.end(), text.begin(), text.end());
    return sheet;
}

SheetText prescription_text() {
    SheetText sheet{
        {"RECETA MÉDICA", "Mamani", "1234567"},
        "Documento emitido por Vurna — Sistema Médico · La Paz",
        {"1. Amoxicilina", "Dosis: 500 mg · Frecuencia: Cada 8 horas · Duración: 7 días"},
        // The letterhead names the doctor too; the license line is the signature's.
        {"Mat. MSP-12345"},
        2};
    for (int n = 2; n <= DRUGS; ++n) {
        const std::string number = std::to_string(n);
        sheet.in_order.push_back(number + ". Fármaco " + number);
        sheet.in_order.push_back("Dosis: " + std::to_string(n * 10) + " mg · Frecuencia: Cada " +
                                 number + " horas · Duración: " + number + " días");
    }
    sheet.body.insert(sheet.body.end(), sheet.in_order.begin(), sheet.in_order.end());
    for (const char* line :
         {"Tomar después de las comidas con abundante agua.", "Indicaciones generales:", "Reposo",
          "Dr. Ana Quispe", "Mat. MSP-12345"})
        sheet.body.push_back(line);
    return sheet;
}

// A paper by GTK's name, portrait, in points.
std::pair<double, double> paper_points(const std::string& paper) {
    if (paper == "iso_a4")
        return {595.28, 841.89};
    if (paper == "na_letter")
        return {612, 792};
    if (paper == "na_legal")
        return {612, 1008};
    throw std::runtime_error("no size known for " + paper);
}

// A PostScript file as PDF, for poppler's tools; a PDF as it is.
fs::path as_pdf(const fs::path& document) {
    std::ifstream file(document, std::ios::binary);
    std::string start(4, '\0');
    file.read(start.data(), 4);
    if (start == "%PDF")
        return document;
    if (!start.starts_with("%!"))
        throw std::runtime_error("neither PDF nor PostScript: " + document.string());
    const fs::path pdf = document.string() + ".pdf";
    output_of("timeout 120 ps2pdf '" + document.string() + "' '" + pdf.string() + "' 2>&1");
    return pdf;
}

// The ink that each page of a PostScript or PDF file puts on paper, C + M + Y + K.
std::vector<double> ink_per_page(const fs::path& document) {
    const std::string coverage = output_of("timeout 120 gs -q -dNOPAUSE -dBATCH -dSAFER "
                                           "-sDEVICE=inkcov -o - '" +
                                           document.string() + "' 2>&1");
    static const std::regex page(R"(([\d.]+) +([\d.]+) +([\d.]+) +([\d.]+) +CMYK OK)");
    std::vector<double> ink;
    for (auto it = std::sregex_iterator(coverage.begin(), coverage.end(), page);
         it != std::sregex_iterator(); ++it)
        ink.push_back(std::stod((*it)[1]) + std::stod((*it)[2]) + std::stod((*it)[3]) +
                      std::stod((*it)[4]));
    return ink;
}

// What is wrong with what the queue's printer put on paper: `pages` pages of `paper`, none
// blank; "" when nothing is.
std::string paper_problems(const fs::path& printed, std::size_t pages, const std::string& paper) {
    std::string problems;
    const auto sizes = printed_pages(as_pdf(printed));
    const auto ink = ink_per_page(printed);
    if (sizes.size() != pages || ink.size() != pages)
        problems += std::to_string(sizes.size()) + " pages (" + std::to_string(ink.size()) +
                    " inked) where the sheet has " + std::to_string(pages) + "\n";
    const auto [width, height] = paper_points(paper);
    for (std::size_t n = 0; n < sizes.size(); ++n) {
        const std::string where = "page " + std::to_string(n + 1) + ": ";
        if (std::abs(sizes[n].width - width) > 1 || std::abs(sizes[n].height - height) > 1)
            problems += where + std::to_string(sizes[n].width) + " x " +
                        std::to_string(sizes[n].height) + " pt\n";
        // A page of the sheet's text inks about 0.1; a blank one none at all.
        if (n < ink.size() && ink[n] < 0.001)
            problems += where + "blank\n";
    }
    return problems;
}

// The orientation that the job asks of the printer, if any: "" for none, else what it asks.
std::string orientation_asked(const IppAttributes& attributes) {
    std::string asked;
    if (const auto found = attributes.find("orientation-requested"); found != attributes.end()) {
        // 3 is portrait, which asks nothing of the sheet.
        if (const int value = ipp_integer(found->second.front()); value != 3)
            asked += "orientation-requested=" + std::to_string(value) + " ";
    }
    if (attributes.count("landscape") != 0)
        asked += "landscape";
    return asked;
}

int job_copies(const IppAttributes& attributes) {
    const auto found = attributes.find("copies");
    return found == attributes.end() ? 1 : ipp_integer(found->second.front());
}

// What the doctor chooses in the dialog for one print.
struct QueueCase {
    std::string name;
    bool certificate = false;
    int certificate_lines = 0; // of a certificate of numbered lines; 0 for the one-line one
    std::string orientation = "portrait";
    int copies = 1;
    std::string paper = "na_letter";
    bool to_file = false; // "Print to File" instead of the queue
    int scale = 100;      // percent
};

void PrintTo(const QueueCase& c, std::ostream* out) {
    *out << c.name;
}

// A queue of the test's own in `home`, the only one that the program's print dialogs ask.
std::unique_ptr<CupsQueue> queue_in(const fs::path& home) {
    // The daemon's filters run as user lp, below the test's folder.
    fs::permissions(home, fs::perms(0755));
    auto queue = std::make_unique<CupsQueue>(home / "cups");
    // GTK's CUPS backend, loaded with the first print dialog, asks this daemon only.
    setenv("CUPS_SERVER", queue->socket().c_str(), 1);
    return queue;
}

class PrintQueue : public ::testing::TestWithParam<QueueCase> {};

TEST_P(PrintQueue, PrintsTheWholeSheetOnPortraitPaperAndTheNextPrintOnLetter) {
    const QueueCase& c = GetParam();
    const fs::path home = fresh_home("print-queue");
    const auto queue = queue_in(home);
    fs::current_path(home);
    Program program(home);
    const auto paciente = store_records(
        program, drugs(DRUGS),
        c.certificate_lines == 0 ? CERTIFICADO : joined(certificate_lines(c.certificate_lines)));
    open_patient(program, paciente);
    const SheetText sheet =
        c.certificate ? certificate_text(c.certificate_lines) : prescription_text();
    const auto print = [&](std::vector<Step> steps) {
        if (c.certificate)
            print_certificate(program, std::move(steps));
        else
            print_prescription(program, std::move(steps), std::to_string(DRUGS) + " medicamentos");
    };

    Offer first;
    std::string pdf;
    std::vector<Step> steps{read_what_is_offered(first, CupsQueue::NAME),
                            choose_printer(c.to_file ? "Print to File" : CupsQueue::NAME)};
    if (c.copies != 1)
        steps.push_back(type_copies(c.copies));
    if (c.paper != "na_letter")
        then(steps, choose_paper(c.paper));
    if (c.orientation != "portrait")
        then(steps, choose_orientation(c.orientation));
    if (c.scale != 100)
        then(steps, type_scale(c.scale));
    steps.push_back(press("_Print", &pdf));
    print(std::move(steps));

    if (c.to_file) {
        ASSERT_TRUE(pump_until([&] { return pdf_complete(pdf); }, 60s)) << "no PDF at " << pdf;
        const auto pages = printed_pages(pdf);
        std::printf("%s: %zu pages in the file\n", c.name.c_str(), pages.size());
        EXPECT_EQ(sheet_problems(pages, sheet, paper_points(c.paper)), "");
    } else {
        const CupsQueue::Job job = queue->finished_job(1);
        const auto received = printed_pages(as_pdf(job.received));
        std::printf("%s: the queue received %zu pages\n", c.name.c_str(), received.size());
        EXPECT_EQ(job_copies(job.attributes), c.copies);
        EXPECT_EQ(orientation_asked(job.attributes), "");
        EXPECT_EQ(sheet_problems(received, sheet, paper_points(c.paper), c.scale / 100.0), "")
            << "as received";
        // The driver prints each copy itself.
        EXPECT_EQ(paper_problems(job.printed, received.size() * std::size_t(c.copies), c.paper), "")
            << "as printed";
    }

    // The next print, with the dialog left alone once it offers the printer of the last.
    const std::string last_printer = c.to_file ? "Print to File" : CupsQueue::NAME;
    const Step offers_last_printer{
        "wait for " + last_printer, always, [](GtkWidget*) {},
        [&](GtkWidget* d) { return selected_printer(d) == last_printer; }};
    Offer next;
    if (c.to_file) {
        print({offers_last_printer, read_what_is_offered(next, CupsQueue::NAME), press("_Cancel")});
    } else {
        print({offers_last_printer, read_what_is_offered(next, CupsQueue::NAME), press("_Print")});
        const CupsQueue::Job job = queue->finished_job(2);
        EXPECT_EQ(job_copies(job.attributes), 1);
        EXPECT_EQ(orientation_asked(job.attributes), "");
        const auto received = printed_pages(as_pdf(job.received));
        EXPECT_EQ(sheet_problems(received, sheet, paper_points("na_letter")), "")
            << "next, as received";
        EXPECT_EQ(paper_problems(job.printed, received.size(), "na_letter"), "")
            << "next, as printed";
    }
    EXPECT_EQ(next.paper, "na_letter");
    EXPECT_EQ(next.orientation, "portrait");
    EXPECT_EQ(next.copies, 1);
    EXPECT_EQ(next.scale, 100);

    // A failed case leaves its folder, with the daemon's logs and files, to be looked at.
    if (!HasFailure()) {
        std::error_code ignored;
        fs::remove_all(home, ignored);
    }
}

std::vector<QueueCase> cases() {
    std::vector<QueueCase> all;
    for (const bool certificate : {true, false}) {
        const std::string sheet = certificate ? "Certificate" : "Prescription";
        all.push_back({.name = sheet + "Portrait", .certificate = certificate});
        all.push_back(
            {.name = sheet + "Landscape", .certificate = certificate, .orientation = "landscape"});
        all.push_back({.name = sheet + "ReverseLandscape",
                       .certificate = certificate,
                       .orientation = "reverse landscape"});
        all.push_back({.name = sheet + "TwoCopies", .certificate = certificate, .copies = 2});
        all.push_back({.name = sheet + "LandscapeToFile",
                       .certificate = certificate,
                       .orientation = "landscape",
                       .to_file = true});
        all.push_back({.name = sheet + "ReverseLandscapeToFile",
                       .certificate = certificate,
                       .orientation = "reverse landscape",
                       .to_file = true});
        // A sheet of several pages on papers of other heights and at smaller scales, where the
        // printed pages are no longer Letter's: each page of the sheet still takes a paper.
        const std::string several = certificate ? "CertificateLines" : "Prescription";
        const int lines = certificate ? CERTIFICATE_LINES : 0;
        for (const auto& [name, paper, scale] :
             {std::tuple{"A4", "iso_a4", 100}, std::tuple{"Legal", "na_legal", 100},
              std::tuple{"Scale80", "na_letter", 80}, std::tuple{"A4Scale70", "iso_a4", 70}})
            all.push_back({.name = several + name,
                           .certificate = certificate,
                           .certificate_lines = lines,
                           .paper = paper,
                           .scale = scale});
    }
    return all;
}

INSTANTIATE_TEST_SUITE_P(Choices, PrintQueue, ::testing::ValuesIn(cases()),
                         [](const auto& test) { return test.param.name; });

// The whole prescription as the dialog printed it to `pdf`, with the problems of its sheet.
std::string file_problems(const std::string& pdf) {
    if (!pump_until([&] { return pdf_complete(pdf); }, 60s))
        return "no PDF at " + pdf;
    return sheet_problems(printed_pages(pdf), prescription_text(), paper_points("na_letter"));
}

// "Print to File" offers only what WebKit writes, PDF, one page of the sheet on a side: WebKit's
// own drawing of Postscript, SVG or several pages per side ended the page's web process.
TEST(PrintChoices, AFileIsOfferedAsPdfAloneOnePagePerSideAndTheWindowGoesOn) {
    const fs::path home = fresh_home("print-file-choices");
    fs::current_path(home);
    Program program(home);
    const auto paciente = store_records(program, drugs(DRUGS));
    open_patient(program, paciente);
    const std::string seven = std::to_string(DRUGS) + " medicamentos";

    // The formats would show on the first tab, the pages per side on the second.
    Offer general;
    Offer page_setup;
    std::string pdf;
    print_prescription(program,
                       {choose_print_to_file(), read_what_is_offered(general),
                        open_page_setup("Pages per _side:"), read_what_is_offered(page_setup),
                        press("_Print", &pdf)},
                       seven);
    EXPECT_EQ(general.file_formats, std::vector<std::string>{}) << "a format to choose";
    EXPECT_EQ(fs::path(general.file_name).extension(), ".pdf");
    EXPECT_FALSE(page_setup.pages_per_side_offered);
    EXPECT_EQ(page_setup.pages_per_side, "1");
    EXPECT_EQ(file_problems(pdf), "");

    // The window goes on: the next print writes its PDF too.
    fs::remove(pdf);
    std::string next;
    print_prescription(program, {choose_print_to_file(), press("_Print", &next)}, seven);
    EXPECT_EQ(file_problems(next), "");

    std::error_code ignored;
    fs::remove_all(home, ignored);
}

// A queue lays several pages out on a side itself, as CUPS does: the dialog offers it there, the
// job asks for it, and the printer puts the sheet's two pages on one paper. A file printed next
// is offered one page per side again.
TEST(PrintChoices, TwoPagesPerSideAreLaidOutByTheQueueAndAFileNextIsOnePagePerSide) {
    const fs::path home = fresh_home("print-queue-n-up");
    const auto queue = queue_in(home);
    fs::current_path(home);
    Program program(home);
    const auto paciente = store_records(program, drugs(DRUGS));
    open_patient(program, paciente);
    const std::string seven = std::to_string(DRUGS) + " medicamentos";

    std::vector<Step> steps{choose_printer(CupsQueue::NAME)};
    then(steps, choose_pages_per_side("2"));
    steps.push_back(press("_Print"));
    print_prescription(program, std::move(steps), seven);
    const CupsQueue::Job job = queue->finished_job(1);
    const auto number_up = job.attributes.find("number-up");
    ASSERT_NE(number_up, job.attributes.end());
    EXPECT_EQ(ipp_integer(number_up->second.front()), 2);
    EXPECT_EQ(sheet_problems(printed_pages(as_pdf(job.received)), prescription_text(),
                             paper_points("na_letter")),
              "")
        << "as received";
    EXPECT_EQ(paper_problems(job.printed, 1, "na_letter"), "") << "as printed, two to a side";

    Offer offer;
    std::string pdf;
    print_prescription(program,
                       {choose_print_to_file(), open_page_setup("Pages per _side:"),
                        read_what_is_offered(offer, CupsQueue::NAME), press("_Print", &pdf)},
                       seven);
    EXPECT_FALSE(offer.pages_per_side_offered);
    EXPECT_EQ(offer.pages_per_side, "1");
    EXPECT_EQ(file_problems(pdf), "");

    if (!HasFailure()) {
        std::error_code ignored;
        fs::remove_all(home, ignored);
    }
}

} // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    vurna::gui_test::exit_leaving_web_view(RUN_ALL_TESTS());
}
