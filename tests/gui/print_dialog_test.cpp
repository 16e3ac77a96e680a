// The print dialog as the doctor meets it in the real window, clicked with the real pointer and
// keyboard: what each dialog offers (printer, copies, pages, paper, file name), what it prints
// through GTK's print-to-file backend, how the job is named, and what a restarted program offers.
#include "print_dialog_person.h"
#include "printed_sheet.h"

#include <gtest/gtest.h>
#include <gtk/gtkunixprint.h>
#include <optional>
#include <set>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace vurna::gui_test;
using nlohmann::json;

// The names of the print jobs made in this process, in order.
std::vector<std::string> g_jobs;

gboolean note_job(GSignalInvocationHint*, guint, const GValue* values, gpointer) {
    GObject* job = G_OBJECT(g_value_get_object(&values[0]));
    if (g_object_get_data(job, "noted") == nullptr) {
        g_object_set_data(job, "noted", job);
        g_jobs.emplace_back(gtk_print_job_get_title(GTK_PRINT_JOB(job)));
    }
    return TRUE;
}

void note_print_jobs() {
    g_type_class_ref(GTK_TYPE_PRINT_JOB);
    g_signal_add_emission_hook(g_signal_lookup("status-changed", GTK_TYPE_PRINT_JOB), 0, note_job,
                               nullptr, nullptr);
}

const fs::path& this_program() {
    static const fs::path self = fs::read_symlink("/proc/self/exe");
    return self;
}

// ---- The cases ------------------------------------------------------------------------------

// The second run of the program, in a process of its own with the first run's home: prints the
// certificate, reads what the dialog offers, cancels and writes the offer as one line of JSON.
int run_after_restart(const fs::path& home, std::int64_t paciente) {
    fs::current_path(home);
    Program program(home);
    open_patient(program, paciente);
    Offer offer;
    print_certificate(program, {read_what_is_offered(offer), press("_Cancel")});
    std::printf("%s\n", json{{"printer", offer.printer},
                             {"copies", offer.copies},
                             {"all_pages", offer.all_pages},
                             {"paper", offer.paper},
                             {"orientation", offer.orientation}}
                            .dump()
                            .c_str());
    return 0;
}

TEST(PrintDialog, OffersOneCopyAtEveryPrintAndThePrinterChosenLastOnLetterAfterARestart) {
    const fs::path home = fresh_home("print-dialog");
    // A kept choice that cannot be read is passed over.
    const fs::path kept = home / "data" / "com.vurna.medico" / "print-settings.ini";
    fs::create_directories(kept.parent_path());
    std::ofstream(kept) << "[Print Settings\nprinter=\x01\x02 ][[\n";
    // "Print to File" offers the current folder, the home's here.
    fs::current_path(home);

    Program program(home);
    note_print_jobs();
    const auto paciente = store_records(program);
    open_patient(program, paciente);

    Offer first;
    std::string receta_pdf;
    print_prescription(program, {read_what_is_offered(first), choose_print_to_file(),
                                 type_copies(2), press("_Print", &receta_pdf)});
    EXPECT_EQ(first.printer, "") << "a fresh program offers the system's default printer";
    EXPECT_EQ(first.copies, 1);
    EXPECT_TRUE(first.all_pages);
    EXPECT_EQ(first.paper, "na_letter");
    EXPECT_EQ(fs::path(receta_pdf).filename(), "Receta · Mamani, Luis · 02-03-2026.pdf");
    EXPECT_EQ(pdf_pages(receta_pdf), 2) << "two copies of a one-page prescription";

    Offer second;
    std::string certificado_pdf;
    print_certificate(program, {read_what_is_offered(second), press("_Print", &certificado_pdf)});
    EXPECT_EQ(second.printer, "Print to File");
    EXPECT_EQ(second.copies, 1) << "the last print's copies carried over";
    EXPECT_TRUE(second.all_pages);
    EXPECT_EQ(second.paper, "na_letter");
    EXPECT_EQ(fs::path(certificado_pdf).filename(),
              "Certificado médico · Mamani, Luis · 05-04-2026.pdf");
    EXPECT_EQ(pdf_pages(certificado_pdf), 1);

    // Once more on other paper, which the next run forgets (into the same file, which is taken
    // away first, or the dialog would ask before replacing it).
    fs::remove(certificado_pdf);
    Offer third;
    std::string paper;
    std::vector<Step> steps{read_what_is_offered(third)};
    for (Step& step : choose_next_paper(paper))
        steps.push_back(std::move(step));
    steps.push_back(press("_Print"));
    print_certificate(program, std::move(steps));
    EXPECT_EQ(third.copies, 1);

    EXPECT_EQ(g_jobs, (std::vector<std::string>{"Receta · Mamani, Luis · 02/03/2026",
                                                "Certificado médico · Mamani, Luis · 05/04/2026",
                                                "Certificado médico · Mamani, Luis · 05/04/2026"}));

    // The program starts again, in another process, with the same data folder.
    const std::string after =
        output_of("timeout 120 '" + this_program().string() + "' --after-restart '" +
                  home.string() + "' " + std::to_string(paciente) + " 2>/dev/null");
    const auto line = after.rfind('{');
    ASSERT_NE(line, std::string::npos) << after;
    const json offer = json::parse(after.substr(line));
    EXPECT_EQ(offer["printer"], "Print to File");
    EXPECT_NE(paper, "na_letter");
    EXPECT_EQ(offer["paper"], "na_letter") << "the paper of the last print, " << paper;
    EXPECT_EQ(offer["orientation"], "portrait");
    EXPECT_EQ(offer["copies"], 1);
    EXPECT_EQ(offer["all_pages"], true);

    std::error_code ignored;
    fs::remove_all(home, ignored);
}

// A page setup of an earlier version of the program, kept with the printer.
std::string kept_setup(const std::string& paper, double width_mm, double height_mm,
                       const std::string& orientation) {
    return "[Print Settings]\nprinter=Print to File\n\n[Page Setup]\nName=" + paper +
           "\nDisplayName=" + paper + "\nWidth=" + std::to_string(width_mm) +
           "\nHeight=" + std::to_string(height_mm) +
           "\nMarginTop=0\nMarginBottom=0\nMarginLeft=0\nMarginRight=0\nOrientation=" +
           orientation + "\n";
}

// A page setup that once blanked every later print: kept from an earlier print, or chosen in the
// dialog for this print only.
struct SetupCase {
    std::string name;
    std::string kept; // print-settings.ini, as an earlier version wrote it; "" for none
    bool landscape_in_dialog = false;
};

void PrintTo(const SetupCase& setup, std::ostream* out) {
    *out << setup.name;
}

class PrintDialogSetup : public ::testing::TestWithParam<SetupCase> {};

TEST_P(PrintDialogSetup, PrintsThePrescriptionsTextAndOffersLetterPortraitNext) {
    const SetupCase& setup = GetParam();
    const fs::path home = fresh_home("print-setup");
    if (!setup.kept.empty()) {
        const fs::path kept = home / "data" / "com.vurna.medico" / "print-settings.ini";
        fs::create_directories(kept.parent_path());
        std::ofstream(kept) << setup.kept;
    }
    fs::current_path(home);
    Program program(home);
    const auto paciente = store_records(program);
    open_patient(program, paciente);

    Offer first;
    std::string receta_pdf;
    std::vector<Step> steps{read_what_is_offered(first), choose_print_to_file()};
    if (setup.landscape_in_dialog) {
        for (Step& step : choose_orientation("landscape"))
            steps.push_back(std::move(step));
    }
    steps.push_back(press("_Print", &receta_pdf));
    print_prescription(program, std::move(steps));
    EXPECT_EQ(first.paper, "na_letter");
    EXPECT_EQ(first.orientation, "portrait");

    // The whole prescription on one page of Letter portrait, whatever orientation was chosen.
    const int pages = pdf_pages(receta_pdf);
    std::printf("%s: %d pages\n", setup.name.c_str(), pages);
    EXPECT_EQ(pages, 1);
    EXPECT_EQ(sheet_problems(printed_pages(receta_pdf),
                             {{"Amoxicilina", "500 mg", "Cada 8 horas", "7 días", "Reposo",
                               "Mamani", "Luis", "Dr. Ana Quispe", "Mat. MSP-12345"},
                              "Documento emitido por Vurna — Sistema Médico · La Paz"},
                             {612, 792}),
              "");

    Offer next;
    print_certificate(program, {read_what_is_offered(next), press("_Cancel")});
    EXPECT_EQ(next.paper, "na_letter");
    EXPECT_EQ(next.orientation, "portrait");

    std::error_code ignored;
    fs::remove_all(home, ignored);
}

INSTANTIATE_TEST_SUITE_P(
    Setups, PrintDialogSetup,
    ::testing::Values(
        SetupCase{.name = "RememberedLandscape",
                  .kept = kept_setup("na_letter", 215.9, 279.4, "landscape")},
        // GTK's custom sizes start at 1 mm; a damaged file may hold anything.
        SetupCase{.name = "RememberedOneMillimetrePaper",
                  .kept = kept_setup("custom_1x1mm", 1, 1, "portrait")},
        SetupCase{.name = "LandscapeChosenForOnePrint", .kept = "", .landscape_in_dialog = true}),
    [](const auto& test) { return test.param.name; });

// A choice in the dialog that the sheet cannot be printed with, and what the doctor is told.
struct RefusedChoice {
    std::string name;
    std::string paper = "na_letter";
    int scale = 100; // percent
    std::string reason;
};

void PrintTo(const RefusedChoice& c, std::ostream* out) {
    *out << c.name;
}

class RefusedChoices : public ::testing::TestWithParam<RefusedChoice> {};

TEST_P(RefusedChoices, AreRefusedWithAMessageAndNothingIsPrinted) {
    const RefusedChoice& c = GetParam();
    const fs::path home = fresh_home("print-refused");
    // A custom size of 1 mm, kept as GTK's dialog for custom sizes keeps it.
    const fs::path papers = home / "config" / "gtk-3.0" / "custom-papers";
    fs::create_directories(papers.parent_path());
    std::ofstream(papers) << "[Paper0]\nName=custom_1x1mm\nDisplayName=Diminuto\nWidth=1\n"
                             "Height=1\nMarginTop=0\nMarginBottom=0\nMarginLeft=0\n"
                             "MarginRight=0\nOrientation=portrait\n";
    fs::current_path(home);
    Program program(home);
    note_print_jobs();
    const auto paciente = store_records(program);
    open_patient(program, paciente);

    std::string receta_pdf;
    std::vector<Step> steps{choose_print_to_file()};
    if (c.paper != "na_letter")
        then(steps, choose_paper(c.paper));
    if (c.scale != 100)
        then(steps, type_scale(c.scale));
    steps.push_back(press("_Print", &receta_pdf));
    print_prescription(program, std::move(steps));

    GtkWidget* message = nullptr;
    ASSERT_TRUE(pump_until(
        [&] { return (message = shown_window(GTK_TYPE_MESSAGE_DIALOG)) != nullptr; }, 30s))
        << "no message; printed to " << receta_pdf;
    gchar* primary = nullptr;
    gchar* secondary = nullptr;
    g_object_get(message, "text", &primary, "secondary-text", &secondary, nullptr);
    EXPECT_STREQ(primary, "No se pudo imprimir el documento");
    EXPECT_STREQ(secondary, c.reason.c_str());
    g_free(primary);
    g_free(secondary);
    click(button(message, "Cerrar"));
    ASSERT_TRUE(pump_until([] { return shown_window(GTK_TYPE_MESSAGE_DIALOG) == nullptr; }, 30s));
    EXPECT_TRUE(g_jobs.empty()) << "a print job was made: " << g_jobs.front();
    EXPECT_FALSE(fs::exists(receta_pdf));

    Offer next;
    print_certificate(program, {read_what_is_offered(next), press("_Cancel")});
    EXPECT_EQ(next.printer, "Print to File");
    EXPECT_EQ(next.paper, "na_letter");
    EXPECT_EQ(next.orientation, "portrait");
    EXPECT_EQ(next.scale, 100);

    std::error_code ignored;
    fs::remove_all(home, ignored);
}

INSTANTIATE_TEST_SUITE_P(
    Choices, RefusedChoices,
    ::testing::Values(
        RefusedChoice{.name = "APaperTooSmallForTheSheet",
                      .paper = "custom_1x1mm",
                      .reason = "El papel elegido es demasiado pequeño para la hoja."},
        // WebKit lays the sheet out no narrower than it is on two thirds of Letter's width.
        RefusedChoice{.name = "AScaleBelowTwoThirds",
                      .scale = 50,
                      .reason = "La escala elegida no es posible en el papel elegido: elija una "
                                "entre 67 % y 100 %."},
        // A page larger than the paper would lose what runs past its edge.
        RefusedChoice{.name = "AScaleAboveAHundred",
                      .scale = 150,
                      .reason = "La escala elegida no es posible en el papel elegido: elija una "
                                "entre 67 % y 100 %."}),
    [](const auto& test) { return test.param.name; });

} // namespace

int main(int argc, char** argv) {
    int status = 0;
    if (argc == 4 && std::string_view(argv[1]) == "--after-restart") {
        status = run_after_restart(argv[2], std::stoll(argv[3]));
    } else {
        ::testing::InitGoogleTest(&argc, argv);
        status = RUN_ALL_TESTS();
    }
    vurna::gui_test::exit_leaving_web_view(status);
}
