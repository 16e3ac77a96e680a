#pragma once

// A person in GTK's print dialog of the real program: finds the dialog's widgets, reads what it
// offers, and clicks and types there (real pointer and keys) step by step while the dialog runs;
// with the records that the printed sheets show and the ways to print them.
#include "program_window.h"

#include <functional>
#include <gtk/gtkunixprint.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vurna::gui_test {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using nlohmann::json;

// ---- The dialog's widgets ------------------------------------------------------------------

// Every widget below `root`, its internal children included.
inline void each_widget(GtkWidget* root, const std::function<void(GtkWidget*)>& visit) {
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

inline GtkWidget* find_widget(GtkWidget* root, const std::function<bool(GtkWidget*)>& wanted) {
    GtkWidget* found = nullptr;
    each_widget(root, [&](GtkWidget* widget) {
        if (found == nullptr && wanted(widget))
            found = widget;
    });
    return found;
}

// The widget that the label with the mnemonic text `text` ("Copie_s:") names.
inline GtkWidget* labelled(GtkWidget* dialog, const char* text) {
    GtkWidget* label = find_widget(dialog, [&](GtkWidget* w) {
        return GTK_IS_LABEL(w) && g_strcmp0(gtk_label_get_label(GTK_LABEL(w)), text) == 0;
    });
    if (label == nullptr || gtk_label_get_mnemonic_widget(GTK_LABEL(label)) == nullptr)
        throw std::runtime_error(std::string("no field labelled ") + text);
    return gtk_label_get_mnemonic_widget(GTK_LABEL(label));
}

inline GtkWidget* button(GtkWidget* dialog, const char* text) {
    GtkWidget* found = find_widget(dialog, [&](GtkWidget* w) {
        return GTK_IS_BUTTON(w) && g_strcmp0(gtk_button_get_label(GTK_BUTTON(w)), text) == 0;
    });
    if (found == nullptr)
        throw std::runtime_error(std::string("no button ") + text);
    return found;
}

// The window of the kind `type` (a dialog) on the screen, once there is one.
inline GtkWidget* shown_window(GType type) {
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
inline GtkWidget* shown_print_dialog() {
    return shown_window(GTK_TYPE_PRINT_UNIX_DIALOG);
}

inline std::string selected_printer(GtkWidget* dialog) {
    GtkPrinter* printer = gtk_print_unix_dialog_get_selected_printer(GTK_PRINT_UNIX_DIALOG(dialog));
    return printer != nullptr ? gtk_printer_get_name(printer) : "";
}

// The screen point of the printer list's row that shows `name`, once the list shows it.
inline std::optional<std::pair<int, int>> printer_row(GtkWidget* dialog, const std::string& name) {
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
    int scale = 0;           // percent
    std::string file_name;   // what "Print to File" writes, when that printer is chosen
    // The file formats that the printer's choices show (GTK shows none when only one is offered).
    std::vector<std::string> file_formats;
    std::string pages_per_side; // as shown, "1" for one page per side
    bool pages_per_side_offered = false;
};

inline std::string orientation_name(GtkPageOrientation orientation) {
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

// The list (a combo box) that the label with the mnemonic text `text` names: the labelled widget,
// or the list within it, as in the options of GTK's own that depend on the printer.
inline GtkWidget* list_labelled(GtkWidget* dialog, const char* text) {
    GtkWidget* list =
        find_widget(labelled(dialog, text), [](GtkWidget* w) { return GTK_IS_COMBO_BOX(w); });
    if (list == nullptr)
        throw std::runtime_error(std::string("no list labelled ") + text);
    return list;
}

// The text that a list of GTK's printer options shows for its choice (its first column).
inline std::string shown_in_list(GtkWidget* list) {
    GtkTreeIter row;
    if (!gtk_combo_box_get_active_iter(GTK_COMBO_BOX(list), &row))
        return "";
    gchar* text = nullptr;
    gtk_tree_model_get(gtk_combo_box_get_model(GTK_COMBO_BOX(list)), &row, 0, &text, -1);
    std::string shown = text != nullptr ? text : "";
    g_free(text);
    return shown;
}

// The output formats among the dialog's drawn choices.
inline std::vector<std::string> file_formats_shown(GtkWidget* dialog) {
    std::vector<std::string> formats;
    each_widget(dialog, [&](GtkWidget* w) {
        if (!GTK_IS_RADIO_BUTTON(w) || !gtk_widget_get_mapped(w))
            return;
        const std::string label = gtk_button_get_label(GTK_BUTTON(w));
        if (label == "PDF" || label == "Postscript" || label == "SVG")
            formats.push_back(label);
    });
    return formats;
}

inline Offer read_offer(GtkWidget* dialog) {
    Offer offer;
    offer.printer = selected_printer(dialog);
    offer.copies = gtk_spin_button_get_value_as_int(GTK_SPIN_BUTTON(labelled(dialog, "Copie_s:")));
    offer.all_pages = gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(button(dialog, "_All Pages")));
    GtkPageSetup* setup = gtk_print_unix_dialog_get_page_setup(GTK_PRINT_UNIX_DIALOG(dialog));
    offer.paper = gtk_paper_size_get_name(gtk_page_setup_get_paper_size(setup));
    offer.orientation = orientation_name(gtk_page_setup_get_orientation(setup));
    offer.scale = gtk_spin_button_get_value_as_int(GTK_SPIN_BUTTON(labelled(dialog, "Sc_ale:")));
    GtkPrintSettings* settings = gtk_print_unix_dialog_get_settings(GTK_PRINT_UNIX_DIALOG(dialog));
    if (const char* uri = gtk_print_settings_get(settings, GTK_PRINT_SETTINGS_OUTPUT_URI)) {
        gchar* file = g_filename_from_uri(uri, nullptr, nullptr);
        offer.file_name = file != nullptr ? file : "";
        g_free(file);
    }
    g_object_unref(settings);
    offer.file_formats = file_formats_shown(dialog);
    GtkWidget* pages_per_side = list_labelled(dialog, "Pages per _side:");
    offer.pages_per_side = shown_in_list(pages_per_side);
    offer.pages_per_side_offered = gtk_widget_is_sensitive(pages_per_side) == TRUE;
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

inline bool always(GtkWidget*) {
    return true;
}

inline void click(GtkWidget* widget) {
    const auto [x, y] = screen_centre(widget);
    click_at(x, y);
}

// Waits for the printer list to show `printer`, then reads what the dialog offers.
inline Step read_what_is_offered(Offer& offer, const std::string& printer = "Print to File") {
    return {"read the offer",
            [printer](GtkWidget* d) { return printer_row(d, printer).has_value(); }, always,
            [&offer](GtkWidget* d) {
                offer = read_offer(d);
                return true;
            }};
}

// Clicks the printer list's row of `printer` once the list shows it.
inline Step choose_printer(const std::string& printer) {
    return {"choose " + printer,
            [printer](GtkWidget* d) { return printer_row(d, printer).has_value(); },
            [printer](GtkWidget* d) {
                const auto [x, y] = *printer_row(d, printer);
                click_at(x, y);
            },
            [printer](GtkWidget* d) { return selected_printer(d) == printer; }, 3s};
}

inline Step choose_print_to_file() {
    return choose_printer("Print to File");
}

// Clicks the spin button labelled `field`, selects what it shows and types `value` there, then
// leaves it with Tab; done once it holds the value.
inline Step type_into(const char* field, int value) {
    return {std::string("type ") + std::to_string(value) + " into " + field,
            [field](GtkWidget* d) { return gtk_widget_is_sensitive(labelled(d, field)) == TRUE; },
            [field, value](GtkWidget* d) {
                click(labelled(d, field));
                run_x_tool("xdotool key --clearmodifiers ctrl+a type " + std::to_string(value));
                run_x_tool("xdotool key Tab");
            },
            [field, value](GtkWidget* d) {
                return gtk_spin_button_get_value_as_int(GTK_SPIN_BUTTON(labelled(d, field))) ==
                       value;
            }};
}

inline Step type_copies(int copies) {
    return type_into("Copie_s:", copies);
}

// The notebook page of the dialog's tab called `title`.
inline std::pair<GtkNotebook*, GtkWidget*> dialog_tab(GtkWidget* dialog, const char* title) {
    auto* tabs = GTK_NOTEBOOK(find_widget(dialog, [](GtkWidget* w) { return GTK_IS_NOTEBOOK(w); }));
    for (int page = 0; page < gtk_notebook_get_n_pages(tabs); ++page) {
        GtkWidget* content = gtk_notebook_get_nth_page(tabs, page);
        if (g_strcmp0(gtk_notebook_get_tab_label_text(tabs, content), title) == 0)
            return {tabs, content};
    }
    throw std::runtime_error(std::string("no tab ") + title);
}

inline bool list_open(GtkWidget* dialog, const char* field) {
    gboolean open = FALSE;
    g_object_get(list_labelled(dialog, field), "popup-shown", &open, nullptr);
    return open == TRUE;
}

// Opens the "Page Setup" tab; done once it shows the field labelled `field`.
inline Step open_page_setup(const char* field) {
    return {"open the Page Setup tab", always,
            [](GtkWidget* d) {
                const auto [tabs, page] = dialog_tab(d, "Page Setup");
                click(gtk_notebook_get_tab_label(tabs, page));
            },
            [field](GtkWidget* d) {
                const auto [tabs, page] = dialog_tab(d, "Page Setup");
                return gtk_notebook_get_nth_page(tabs, gtk_notebook_get_current_page(tabs)) ==
                           page &&
                       gtk_widget_get_mapped(labelled(d, field));
            },
            3s};
}

// Opens the "Page Setup" tab, then the list labelled `field` there.
inline std::vector<Step> open_list_on_page_setup(const char* field) {
    return {
        open_page_setup(field),
        // The lists take choices once the dialog knows the printer.
        {std::string("open the list ") + field,
         [field](GtkWidget* d) { return gtk_widget_is_sensitive(list_labelled(d, field)) == TRUE; },
         [field](GtkWidget* d) { click(list_labelled(d, field)); },
         [field](GtkWidget* d) { return list_open(d, field); }},
    };
}

// In the list labelled `field` on the "Page Setup" tab, picks the entry below the one shown with
// the arrow key; the person is done once `picked` holds.
inline std::vector<Step> pick_next_on_page_setup(const char* field,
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

inline std::vector<Step> choose_next_paper(std::string& chosen) {
    return pick_next_on_page_setup("_Paper size:", [&chosen](GtkWidget* d) {
        chosen = read_offer(d).paper;
        return chosen != "na_letter";
    });
}

// On the "Page Setup" tab, goes down the list labelled `field` with the arrow key until `shown`
// reads `wanted`, one key press once the last has shown.
inline std::vector<Step> go_down_on_page_setup(const char* field,
                                               std::function<std::string(GtkWidget*)> shown,
                                               const std::string& wanted) {
    auto last_seen = std::make_shared<std::string>();
    std::vector<Step> steps = open_list_on_page_setup(field);
    steps.push_back({std::string("close the list ") + field, always,
                     [](GtkWidget*) { run_x_tool("xdotool key Escape"); },
                     [field](GtkWidget* d) { return !list_open(d, field); }});
    steps.push_back({"go down to " + wanted,
                     [last_seen, shown](GtkWidget* d) { return shown(d) != *last_seen; },
                     [last_seen, shown](GtkWidget* d) {
                         *last_seen = shown(d);
                         run_x_tool("xdotool key Down");
                     },
                     [shown, wanted](GtkWidget* d) { return shown(d) == wanted; }, 0ms});
    return steps;
}

// The orientation called `orientation` ("landscape", "reverse landscape"...).
inline std::vector<Step> choose_orientation(const std::string& orientation) {
    return go_down_on_page_setup(
        "Or_ientation:", [](GtkWidget* d) { return read_offer(d).orientation; }, orientation);
}

// The paper called `paper` (GTK's name).
inline std::vector<Step> choose_paper(const std::string& paper) {
    return go_down_on_page_setup(
        "_Paper size:", [](GtkWidget* d) { return read_offer(d).paper; }, paper);
}

// The pages per side (paper) of the printer's own choice, "1", "2", "4"...
inline std::vector<Step> choose_pages_per_side(const std::string& pages) {
    return go_down_on_page_setup(
        "Pages per _side:", [](GtkWidget* d) { return read_offer(d).pages_per_side; }, pages);
}

// The scale in percent, typed on the "Page Setup" tab.
inline std::vector<Step> type_scale(int percent) {
    return {open_page_setup("Sc_ale:"), type_into("Sc_ale:", percent)};
}

// Adds the steps `more` after the person's `steps`.
inline void then(std::vector<Step>& steps, std::vector<Step> more) {
    for (Step& step : more)
        steps.push_back(std::move(step));
}

inline Step press(const char* label, std::string* file = nullptr) {
    return {std::string("press ") + label, always,
            [label, file](GtkWidget* d) {
                if (file != nullptr)
                    *file = read_offer(d).file_name;
                click(button(d, label));
            },
            [](GtkWidget*) { return shown_print_dialog() == nullptr; }};
}

// ---- The program's records ------------------------------------------------------------------

inline const json PERFIL = {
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

// The prescription's drugs: Amoxicilina first, then as many more as asked, each with a line of
// directions.
inline json drugs(int count) {
    json list = json::array({{{"nombre", "Amoxicilina"},
                              {"dosis", "500 mg"},
                              {"frecuencia", "Cada 8 horas"},
                              {"duracion", "7 días"},
                              {"indicaciones", ""}}});
    for (int n = 2; n <= count; ++n)
        list.push_back({{"nombre", "Fármaco " + std::to_string(n)},
                        {"dosis", std::to_string(n * 10) + " mg"},
                        {"frecuencia", "Cada " + std::to_string(n) + " horas"},
                        {"duracion", std::to_string(n) + " días"},
                        {"indicaciones", "Tomar después de las comidas con abundante agua."}});
    return list;
}

// Stores a patient with one consultation, one prescription of `medicamentos` and one certificate
// that says `certificado`; answers the patient's id.
inline std::int64_t store_records(Program& program, const json& medicamentos = drugs(1),
                                  const std::string& certificado = "Reposo.") {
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
    program.invoke("create_receta", {{"data",
                                      {{"consulta_id", consulta_id},
                                       {"paciente_id", id},
                                       {"fecha", "2026-03-02"},
                                       {"medicamentos", medicamentos.dump()},
                                       {"indicaciones_generales", "Reposo"}}}});
    program.invoke(
        "create_certificado",
        {{"data",
          {{"paciente_id", id}, {"fecha", "2026-04-05"}, {"texto_certificado", certificado}}}});
    return id;
}

inline void open_patient(Program& program, std::int64_t id) {
    program.load("/pacientes/" + std::to_string(id), "document.querySelector('[role=tab]')");
}

inline void open_tab(Program& program, const std::string& tab) {
    program.click("[...document.querySelectorAll('[role=tab]')].find((t) => t.textContent === " +
                  json(tab).dump() + ")");
}

// The "Imprimir" button of the list's row that shows `row_text`.
inline std::string row_button(const std::string& row_text) {
    return "[...document.querySelectorAll('li')].find((li) => li.textContent.includes(" +
           json(row_text).dump() + "))?.querySelector('button')";
}

// Clicks "Imprimir" on the row and lets the person do the steps in the dialog.
inline void print_through_dialog(Program& program, const std::string& row,
                                 std::vector<Step> steps) {
    DialogPerson person(std::move(steps));
    program.click(row_button(row));
    if (!pump_until([&] { return person.finished(); }, 120s))
        throw std::runtime_error("no print dialog; the person waited at: " + person.stuck_at());
    if (!person.failure().empty())
        throw std::runtime_error(person.failure());
    // The sheet leaves the print root once the print call has returned.
    program.wait_for("document.getElementById('print-root').childElementCount === 0");
}

// Prints the prescription listed as `row` (its only drug, or "7 medicamentos").
inline void print_prescription(Program& program, std::vector<Step> steps,
                               const std::string& row = "Amoxicilina") {
    open_tab(program, "Consultas");
    if (program.eval("return !!document.querySelector('button[aria-expanded=true]')") != true)
        program.click("document.querySelector('button[aria-expanded]')");
    print_through_dialog(program, row, std::move(steps));
}

inline void print_certificate(Program& program, std::vector<Step> steps) {
    open_tab(program, "Certificados");
    print_through_dialog(program, "05/04/2026", std::move(steps));
}

inline int pdf_pages(const fs::path& pdf) {
    if (!pump_until([&] { return pdf_complete(pdf); }, 30s))
        throw std::runtime_error("no whole PDF at " + pdf.string());
    const std::string info = output_of("timeout 20 pdfinfo '" + pdf.string() + "'");
    const auto at = info.find("Pages:");
    return at == std::string::npos ? -1 : std::stoi(info.substr(at + 6));
}

} // namespace vurna::gui_test
