// The print dialog as the doctor meets it in the real window, clicked with the real pointer and
// keyboard: what each dialog offers (printer, copies, pages, paper, file name), what it prints
// through GTK's print-to-file backend, how the job is named, and what a restarted program offers.
#include "program_window.h"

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

// ---- The dialog's widgets ------------------------------------------------------------------

// Every widget below `root`, its internal children included.
void each_widget(GtkWidget* root, const std::function<void(GtkWidget*)>& visit) {
    visit(root);
    if (!GTK_IS_CONTAINER(root))
        return;
    GList* children = nullptr;
    gtk_container_forall(
        GTK_CONTAINER(root),
        [](GtkWidget* child, gpointer list) {
            *static_cast<GList**>(list) = g_list_append(*static_cast<GList**>(list), child);
        },
        &children);
    for (GList* child = children; child != nullptr; child = child->next)
        each_widget(GTK_WIDGET(child->data), visit);
    g_list_free(children);
}

GtkWidget* find_widget(GtkWidget* root, const std::function<bool(GtkWidget*)>& wanted) {
    GtkWidget* found = nullptr;
    each_widget(root, [&](GtkWidget* widget) {
        if (found == nullptr && wanted(widget))
            found = widget;
    });
    return found;
}

// The widget that the label with the mnemonic text `text` ("Copie_s:") names.
GtkWidget* labelled(GtkWidget* dialog, const char* text) {
    GtkWidget* label = find_widget(dialog, [&](GtkWidget* w) {
        return GTK_IS_LABEL(w) && g_strcmp0(gtk_label_get_label(GTK_LABEL(w)), text) == 0;
    });
    if (label == nullptr || gtk_label_get_mnemonic_widget(GTK_LABEL(label)) == nullptr)
        throw std::runtime_error(std::string("no field labelled ") + text);
    return gtk_label_get_mnemonic_widget(GTK_LABEL(label));
}

GtkWidget* button(GtkWidget* dialog, const char* text) {
    GtkWidget* found = find_widget(dialog, [&](GtkWidget* w) {
        return GTK_IS_BUTTON(w) && g_strcmp0(gtk_button_get_label(GTK_BUTTON(w)), text) == 0;
    });
    if (found == nullptr)
        throw std::runtime_error(std::string("no button ") + text);
    return found;
}

// The window of the kind `type` (a dialog) on the screen, once there is one.
GtkWidget* shown_window(GType type) {
    GtkWidget* found = nullptr;
    GList* windows = gtk_window_list_toplevels();
    for (GList* item = windows; item != nullptr; item = item->next) {
        if (G_TYPE_CHECK_INSTANCE_TYPE(item->data, type) &&
            gtk_widget_get_mapped(GTK_WIDGET(item->data)))
            found = GTK_WIDGET(item->data);
    }
    g_list_free(windows);
    return found;
}

// GTK's print dialog, once it is on the screen.
GtkWidget* shown_print_dialog() {
    return shown_window(GTK_TYPE_PRINT_UNIX_DIALOG);
}

std::string selected_printer(GtkWidget* dialog) {
    GtkPrinter* printer = gtk_print_unix_dialog_get_selected_printer(GTK_PRINT_UNIX_DIALOG(dialog));
    return printer != nullptr ? gtk_printer_get_name(printer) : "";
}

// The screen point of the printer list's row that shows `name`, once the list shows it.
std::optional<std::pair<int, int>> printer_row(GtkWidget* dialog, const std::string& name) {
    GtkWidget* list = find_widget(dialog, [](GtkWidget* w) { return GTK_IS_TREE_VIEW(w); });
    GtkTreeModel* model = list != nullptr ? gtk_tree_view_get_model(GTK_TREE_VIEW(list)) : nullptr;
    if (model == nullptr)
        return std::nullopt;
    GtkTreeIter row;
    for (bool more = gtk_tree_model_get_iter_first(model, &row); more;
         more = gtk_tree_model_iter_next(model, &row)) {
        for (int column = 0; column < gtk_tree_model_get_n_columns(model); ++column) {
            if (gtk_tree_model_get_column_type(model, column) != G_TYPE_STRING)
                continue;
            gchar* text = nullptr;
            gtk_tree_model_get(model, &row, column, &text, -1);
            const bool match = g_strcmp0(text, name.c_str()) == 0;
            g_free(text);
            if (!match)
                continue;
            GtkTreePath* path = gtk_tree_model_get_path(model, &row);
            GdkRectangle cell;
            gtk_tree_view_get_background_area(
                GTK_TREE_VIEW(list), path, gtk_tree_view_get_column(GTK_TREE_VIEW(list), 1), &cell);
            gtk_tree_path_free(path);
            gint x = 0;
            gint y = 0;
            gdk_window_get_origin(gtk_tree_view_get_bin_window(GTK_TREE_VIEW(list)), &x, &y);
            return std::pair{x + cell.x + cell.width / 2, y + cell.y + cell.height / 2};
        }
    }
    return std::nullopt;
}

// What a dialog offers when it has settled, as the person reads it.
struct Offer {
    std::string printer; // "" for none chosen
    int copies = 0;
    bool all_pages = false;
    std::string paper;       // GTK's paper name
    std::string orientation; // "portrait", "landscape"...
    std::string file_name;   // what "Print to File" writes, when that printer is chosen
};

std::string orientation_name(GtkPageOrientation orientation) {
    switch (orientation) {
    case GTK_PAGE_ORIENTATION_PORTRAIT:
        return "portrait";
    case GTK_PAGE_ORIENTATION_LANDSCAPE:
        return "landscape";
    case GTK_PAGE_ORIENTATION_REVERSE_PORTRAIT:
        return "reverse portrait";
    case GTK_PAGE_ORIENTATION_REVERSE_LANDSCAPE:
        return "reverse landscape";
    }
    return "";
}

Offer read_offer(GtkWidget* dialog) {
    Offer offer;
    offer.printer = selected_printer(dialog);
    offer.copies = gtk_spin_button_get_value_as_int(GTK_SPIN_BUTTON(labelled(dialog, "Copie_s:")));
    offer.all_pages = gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(button(dialog, "_All Pages")));
    GtkPageSetup* setup = gtk_print_unix_dialog_get_page_setup(GTK_PRINT_UNIX_DIALOG(dialog));
    offer.paper = gtk_paper_size_get_name(gtk_page_setup_get_paper_size(setup));
    offer.orientation = orientation_name(gtk_page_setup_get_orientation(setup));
    GtkPrintSettings* settings = gtk_print_unix_dialog_get_settings(GTK_PRINT_UNIX_DIALOG(dialog));
    if (const char* uri = gtk_print_settings_get(settings, GTK_PRINT_SETTINGS_OUTPUT_URI)) {
        gchar* file = g_filename_from_uri(uri, nullptr, nullptr);
        offer.file_name = file != nullptr ? file : "";
        g_free(file);
    }
    g_object_unref(settings);
    return offer;
}

// ---- A person in the dialog -----------------------------------------------------------------

// One thing the person does: once `ready` holds, `act`; the step is over when `done` holds. A
// click that may come while the dialog still settles (and so be lost) is done `again` after a
// while, once `ready` holds again.
struct Step {
    std::string what;
    std::function<bool(GtkWidget*)> ready;
    std::function<void(GtkWidget*)> act;
    std::function<bool(GtkWidget*)> done;
    std::optional<std::chrono::milliseconds> again = std::nullopt;
};

// Plays the steps in the print dialog while it runs (inside its own wait), one check a tenth of
// a second.
class DialogPerson {
public:
    explicit DialogPerson(std::vector<Step> steps) : m_steps(std::move(steps)) {
        m_timer = g_timeout_add(100, on_tick, this);
    }
    ~DialogPerson() {
        if (!finished())
            g_source_remove(m_timer);
    }
    DialogPerson(const DialogPerson&) = delete;
    DialogPerson& operator=(const DialogPerson&) = delete;

    bool finished() const { return m_next == m_steps.size() || !m_failure.empty(); }
    const std::string& failure() const { return m_failure; }
    // The step that did not come to its end.
    std::string stuck_at() const { return m_next < m_steps.size() ? m_steps[m_next].what : ""; }

private:
    static gboolean on_tick(gpointer data) {
        auto* person = static_cast<DialogPerson*>(data);
        person->tick();
        return person->finished() ? G_SOURCE_REMOVE : G_SOURCE_CONTINUE;
    }

    void tick() {
        GtkWidget* dialog = shown_print_dialog();
        Step& step = m_steps[m_next];
        if (std::chrono::steady_clock::now() > m_deadline) {
            fail(dialog, "stuck at: " + step.what);
            return;
        }
        try {
            const auto now = std::chrono::steady_clock::now();
            // A step that has come to its end is not done again.
            const bool again =
                m_acted && step.again && now > m_acted_at + *step.again && !step.done(dialog);
            if (!m_acted || again) {
                if (dialog == nullptr || !step.ready(dialog))
                    return;
                step.act(dialog);
                m_acted = true;
                m_acted_at = now;
            }
            if (step.done(dialog)) {
                ++m_next;
                m_acted = false;
            }
        } catch (const std::exception& error) {
            fail(dialog, step.what + ": " + error.what());
        }
    }

    // The dialog's wait would never end: the dialog is closed, and the case fails.
    void fail(GtkWidget* dialog, std::string failure) {
        m_failure = std::move(failure);
        if (dialog != nullptr)
            gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_CANCEL);
    }

    std::vector<Step> m_steps;
    std::size_t m_next = 0;
    bool m_acted = false;
    std::chrono::steady_clock::time_point m_acted_at;
    std::chrono::steady_clock::time_point m_deadline = std::chrono::steady_clock::now() + 90s;
    std::string m_failure;
    guint m_timer = 0;
};

bool always(GtkWidget*) {
    return true;
}

void click(GtkWidget* widget) {
    const auto [x, y] = screen_centre(widget);
    click_at(x, y);
}

// Waits for the printer list to show "Print to File", then reads what the dialog offers.
Step read_what_is_offered(Offer& offer) {
    return {"read the offer",
            [](GtkWidget* d) { return printer_row(d, "Print to File").has_value(); }, always,
            [&offer](GtkWidget* d) {
                offer = read_offer(d);
                return true;
            }};
}

Step choose_print_to_file() {
    return {"choose Print to File",
            [](GtkWidget* d) { return printer_row(d, "Print to File").has_value(); },
            [](GtkWidget* d) {
                const auto [x, y] = *printer_row(d, "Print to File");
                click_at(x, y);
            },
            [](GtkWidget* d) { return selected_printer(d) == "Print to File"; }, 3s};
}

Step type_copies(int copies) {
    return {"type the copies", always,
            [copies](GtkWidget* d) {
                click(labelled(d, "Copie_s:"));
                run_x_tool("xdotool key --clearmodifiers ctrl+a type " + std::to_string(copies));
                run_x_tool("xdotool key Tab");
            },
            [copies](GtkWidget* d) {
                return gtk_spin_button_get_value_as_int(GTK_SPIN_BUTTON(labelled(d, "Copie_s:"))) ==
                       copies;
            }};
}

// The notebook page of the dialog's tab called `title`.
std::pair<GtkNotebook*, GtkWidget*> dialog_tab(GtkWidget* dialog, const char* title) {
    auto* tabs = GTK_NOTEBOOK(find_widget(dialog, [](GtkWidget* w) { return GTK_IS_NOTEBOOK(w); }));
    for (int page = 0; page < gtk_notebook_get_n_pages(tabs); ++page) {
        GtkWidget* content = gtk_notebook_get_nth_page(tabs, page);
        if (g_strcmp0(gtk_notebook_get_tab_label_text(tabs, content), title) == 0)
            return {tabs, content};
    }
    throw std::runtime_error(std::string("no tab ") + title);
}

bool list_open(GtkWidget* dialog, const char* field) {
    gboolean open = FALSE;
    g_object_get(labelled(dialog, field), "popup-shown", &open, nullptr);
    return open == TRUE;
}

// Opens the "Page Setup" tab, then the list labelled `field` there.
std::vector<Step> open_list_on_page_setup(const char* field) {
    return {
        {"open the Page Setup tab", always,
         [](GtkWidget* d) {
             const auto [tabs, page] = dialog_tab(d, "Page Setup");
             click(gtk_notebook_get_tab_label(tabs, page));
         },
         [field](GtkWidget* d) {
             const auto [tabs, page] = dialog_tab(d, "Page Setup");
             return gtk_notebook_get_nth_page(tabs, gtk_notebook_get_current_page(tabs)) == page &&
                    gtk_widget_get_mapped(labelled(d, field));
         },
         3s},
        // The lists take choices once the dialog knows the printer.
        {std::string("open the list ") + field,
         [field](GtkWidget* d) { return gtk_widget_is_sensitive(labelled(d, field)) == TRUE; },
         [field](GtkWidget* d) { click(labelled(d, field)); },
         [field](GtkWidget* d) { return list_open(d, field); }},
    };
}

// In the list labelled `field` on the "Page Setup" tab, picks the entry below the one shown with
// the arrow key; the person is done once `picked` holds.
std::vector<Step> pick_next_on_page_setup(const char* field,
                                          std::function<bool(GtkWidget*)> picked) {
    std::vector<Step> steps = open_list_on_page_setup(field);
    // Escape closes the list and leaves the focus on the field, where Down picks the next.
    steps.push_back({std::string("pick the next in ") + field, always,
                     [](GtkWidget*) { run_x_tool("xdotool key Escape Down"); },
                     [field, picked = std::move(picked)](GtkWidget* d) {
                         return !list_open(d, field) && picked(d);
                     }});
    return steps;
}

std::vector<Step> choose_next_paper(std::string& chosen) {
    return pick_next_on_page_setup("_Paper size:", [&chosen](GtkWidget* d) {
        chosen = read_offer(d).paper;
        return chosen != "na_letter";
    });
}

std::vector<Step> choose_landscape() {
    return pick_next_on_page_setup(
        "Or_ientation:", [](GtkWidget* d) { return read_offer(d).orientation == "landscape"; });
}

// On the "Page Setup" tab, goes down the paper list with the arrow key to the paper called
// `paper`, one key press once the last has shown.
std::vector<Step> choose_paper(const std::string& paper) {
    auto last_seen = std::make_shared<std::string>();
    std::vector<Step> steps = open_list_on_page_setup("_Paper size:");
    steps.push_back({"close the paper list", always,
                     [](GtkWidget*) { run_x_tool("xdotool key Escape"); },
                     [](GtkWidget* d) { return !list_open(d, "_Paper size:"); }});
    steps.push_back({"go down to the paper " + paper,
                     [last_seen](GtkWidget* d) { return read_offer(d).paper != *last_seen; },
                     [last_seen](GtkWidget* d) {
                         *last_seen = read_offer(d).paper;
                         run_x_tool("xdotool key Down");
                     },
                     [paper](GtkWidget* d) { return read_offer(d).paper == paper; }, 0ms});
    return steps;
}

Step press(const char* label, std::string* file = nullptr) {
    return {std::string("press ") + label, always,
            [label, file](GtkWidget* d) {
                if (file != nullptr)
                    *file = read_offer(d).file_name;
                click(button(d, label));
            },
            [](GtkWidget*) { return shown_print_dialog() == nullptr; }};
}

// ---- The program's records ------------------------------------------------------------------

const json PERFIL = {
    {"nombre", "Ana"},
    {"apellido", "Quispe"},
    {"especialidad", nullptr},
    {"matricula_ministerio_salud", "MSP-12345"},
    {"telefono", nullptr},
    {"email", nullptr},
    {"direccion_consultorio", nullptr},
    {"ciudad", "La Paz"},
    {"membrete_tipo", "texto"},
    {"membrete_imagen_path", nullptr},
};

// Stores a patient with one consultation, one prescription and one certificate; answers the
// patient's id.
std::int64_t store_records(Program& program) {
    program.invoke("upsert_medico_perfil", {{"data", PERFIL}});
    json paciente = {{"nombre", "Luis"}, {"apellido", "Mamani"}, {"ci", "1234567"}};
    for (const char* key : {"fecha_nacimiento", "sexo", "telefono", "email", "direccion",
                            "ocupacion", "contacto_emergencia", "telefono_emergencia"})
        paciente[key] = nullptr;
    const auto id = program.invoke("create_paciente", {{"data", paciente}}).get<std::int64_t>();
    json consulta = {{"paciente_id", id}, {"fecha", "2026-03-02"}, {"diagnostico", "Faringitis"}};
    for (const char* key : {"pa_sistolica", "pa_diastolica", "frecuencia_cardiaca", "temperatura",
                            "saturacion_oxigeno", "frecuencia_respiratoria", "peso", "talla", "imc",
                            "motivo_consulta", "anamnesis", "exploracion_fisica", "cie10_codigo",
                            "tratamiento", "observaciones", "proxima_cita"})
        consulta[key] = nullptr;
    const auto consulta_id =
        program.invoke("create_consulta", {{"data", consulta}}).get<std::int64_t>();
    const json medicamentos = json::array({{{"nombre", "Amoxicilina"},
                                            {"dosis", "500 mg"},
                                            {"frecuencia", "Cada 8 horas"},
                                            {"duracion", "7 días"},
                                            {"indicaciones", ""}}});
    program.invoke("create_receta", {{"data",
                                      {{"consulta_id", consulta_id},
                                       {"paciente_id", id},
                                       {"fecha", "2026-03-02"},
                                       {"medicamentos", medicamentos.dump()},
                                       {"indicaciones_generales", "Reposo"}}}});
    program.invoke(
        "create_certificado",
        {{"data",
          {{"paciente_id", id}, {"fecha", "2026-04-05"}, {"texto_certificado", "Reposo."}}}});
    return id;
}

void open_patient(Program& program, std::int64_t id) {
    program.load("/pacientes/" + std::to_string(id), "document.querySelector('[role=tab]')");
}

void open_tab(Program& program, const std::string& tab) {
    program.click("[...document.querySelectorAll('[role=tab]')].find((t) => t.textContent === " +
                  json(tab).dump() + ")");
}

// The "Imprimir" button of the list's row that shows `row_text`.
std::string row_button(const std::string& row_text) {
    return "[...document.querySelectorAll('li')].find((li) => li.textContent.includes(" +
           json(row_text).dump() + "))?.querySelector('button')";
}

// Clicks "Imprimir" on the row and lets the person do the steps in the dialog.
void print_through_dialog(Program& program, const std::string& row, std::vector<Step> steps) {
    DialogPerson person(std::move(steps));
    program.click(row_button(row));
    if (!pump_until([&] { return person.finished(); }, 120s))
        throw std::runtime_error("no print dialog; the person waited at: " + person.stuck_at());
    if (!person.failure().empty())
        throw std::runtime_error(person.failure());
    // The sheet leaves the print root once the print call has returned.
    program.wait_for("document.getElementById('print-root').childElementCount === 0");
}

void print_prescription(Program& program, std::vector<Step> steps) {
    open_tab(program, "Consultas");
    if (program.eval("return !!document.querySelector('button[aria-expanded=true]')") != true)
        program.click("document.querySelector('button[aria-expanded]')");
    print_through_dialog(program, "Amoxicilina", std::move(steps));
}

void print_certificate(Program& program, std::vector<Step> steps) {
    open_tab(program, "Certificados");
    print_through_dialog(program, "05/04/2026", std::move(steps));
}

int pdf_pages(const fs::path& pdf) {
    if (!pump_until([&] { return pdf_complete(pdf); }, 30s))
        throw std::runtime_error("no whole PDF at " + pdf.string());
    const std::string info = output_of("timeout 20 pdfinfo '" + pdf.string() + "'");
    const auto at = info.find("Pages:");
    return at == std::string::npos ? -1 : std::stoi(info.substr(at + 6));
}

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

// The prescription's text as a person reads it on the printed PDF.
std::string pdf_text(const fs::path& pdf) {
    return output_of("timeout 20 pdftotext -layout '" + pdf.string() + "' -");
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
        for (Step& step : choose_landscape())
            steps.push_back(std::move(step));
    }
    steps.push_back(press("_Print", &receta_pdf));
    print_prescription(program, std::move(steps));
    EXPECT_EQ(first.paper, "na_letter");
    EXPECT_EQ(first.orientation, "portrait");

    const int pages = pdf_pages(receta_pdf);
    const std::string text = pdf_text(receta_pdf);
    std::printf("%s: %d pages\n", setup.name.c_str(), pages);
    EXPECT_GE(pages, 1);
    for (const char* line : {"Amoxicilina", "500 mg", "Cada 8 horas", "7 días", "Reposo", "Mamani",
                             "Luis", "Quispe", "Mat. MSP-12345"})
        EXPECT_NE(text.find(line), std::string::npos) << line << " is missing from:\n" << text;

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

TEST(PrintDialog, APaperTooSmallForTheSheetIsRefusedWithAMessageAndNothingIsPrinted) {
    const fs::path home = fresh_home("print-small-paper");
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
    for (Step& step : choose_paper("custom_1x1mm"))
        steps.push_back(std::move(step));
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
    EXPECT_STREQ(secondary, "El papel elegido es demasiado pequeño para la hoja.");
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

    std::error_code ignored;
    fs::remove_all(home, ignored);
}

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
