// Printing from the real program's page in the real web view: stored prescriptions and
// certificates are printed with a click, as the doctor prints them, and GTK's print-to-file
// backend writes the paper as a PDF, which is read back with poppler's tools.
#include "program_window.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <nlohmann/json.hpp>
#include <optional>
#include <regex>
#include <sstream>
#include <thread>
#include <unistd.h>
#include <webkit2/webkit2.h>

namespace {

using namespace std::chrono_literals;
using nlohmann::json;
namespace fs = std::filesystem;
namespace shell = vurna::shell;

using vurna::gui_test::by_text;
using vurna::gui_test::output_of;
using vurna::gui_test::pdf_complete;
using vurna::gui_test::pump_until;

// The one program of the whole run, started by the first case that needs it, so that the suite
// stores its records once; with what printing by a click needs on top of the shared driver.
class PrintProgram : public vurna::gui_test::Program {
public:
    static PrintProgram& get() {
        static PrintProgram program;
        s_started = true;
        return program;
    }
    static bool started() { return s_started; }

    // Prints by clicking `button`; answers how the print ended.
    vurna::Result<void> print_by_clicking(const std::string& button, const fs::path& pdf) {
        auto ended = std::make_shared<std::optional<vurna::Result<void>>>();
        window().print_to_file(
            shell::PrintToFile{pdf, [ended](vurna::Result<void> result) { *ended = result; }});
        click(button);
        if (!pump_until([&] { return ended->has_value(); }, 30s))
            throw std::runtime_error("the print did not end");
        // The sheet leaves the print root once the print call has returned.
        wait_for("document.getElementById('print-root').childElementCount === 0");
        return **ended;
    }

    // The printed PDFs stay beside the test for a person to look at.
    static fs::path kept_pdf(const std::string& name) {
        const fs::path folder = fs::current_path() / "print-artifacts";
        fs::create_directories(folder);
        return folder / (name + ".pdf");
    }

private:
    PrintProgram() : Program(vurna::gui_test::fresh_home("print")) {}

    static inline bool s_started = false;
};

// One word of a printed page, with its box in points from the page's top left corner.
struct Word {
    std::string text;
    double left;
    double top;
    double right;
    double bottom;

    // The letters of the certificate's turned watermark, which pdftotext reads as tall words.
    bool watermark() const { return bottom - top > 30; }
};

struct PrintedPdf {
    std::string info;
    std::string images;
    std::vector<std::vector<Word>> pages;

    // Every word in reading order, joined by blanks.
    std::string text() const {
        std::string all;
        for (const auto& page : pages)
            for (const auto& word : page)
                all += word.text + " ";
        return all;
    }

    // The first page (from 1) on which `text` is a word, with that word.
    std::optional<std::pair<int, Word>> find(const std::string& text) const {
        for (std::size_t page = 0; page < pages.size(); ++page) {
            for (const auto& word : pages[page]) {
                if (word.text == text)
                    return std::pair{static_cast<int>(page) + 1, word};
            }
        }
        return std::nullopt;
    }

    // The pages on which `text` is a word.
    std::vector<int> pages_of(const std::string& text) const {
        std::vector<int> found;
        for (std::size_t page = 0; page < pages.size(); ++page) {
            for (const auto& word : pages[page]) {
                if (word.text == text) {
                    found.push_back(static_cast<int>(page) + 1);
                    break;
                }
            }
        }
        return found;
    }
};

std::string unescape(std::string text) {
    for (const auto& [from, to] : {std::pair{"&amp;", "&"},
                                   {"&lt;", "<"},
                                   {"&gt;", ">"},
                                   {"&quot;", "\""},
                                   {"&apos;", "'"}}) {
        for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at))
            text.replace(at, std::string(from).size(), to);
    }
    return text;
}

PrintedPdf read_pdf(const fs::path& pdf) {
    PrintedPdf read;
    const std::string file = "'" + pdf.string() + "'";
    read.info = output_of("pdfinfo -f 1 -l 99 " + file);
    read.images = output_of("pdfimages -list " + file);
    const std::string boxes = output_of("pdftotext -bbox " + file + " -");
    const std::regex word(
        R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re");
    std::istringstream lines(boxes);
    for (std::string line; std::getline(lines, line);) {
        std::smatch match;
        if (line.find("<page ") != std::string::npos)
            read.pages.emplace_back();
        else if (std::regex_search(line, match, word) && !read.pages.empty())
            read.pages.back().push_back({unescape(match[5]), std::stod(match[1]),
                                         std::stod(match[2]), std::stod(match[3]),
                                         std::stod(match[4])});
    }
    return read;
}

// The dark runs, as {top, height} in points, down the vertical line `x` points from the left edge
// of the PDF's first page.
std::vector<std::pair<double, double>> dark_runs(const fs::path& pdf, int x) {
    const int dpi = 600;
    const fs::path picture = pdf.parent_path() / (pdf.stem().string() + "-column");
    output_of("pdftoppm -r " + std::to_string(dpi) + " -gray -singlefile -f 1 -l 1 -x " +
              std::to_string(x * dpi / 72) + " -W 1 -H " + std::to_string(792 * dpi / 72) + " '" +
              pdf.string() + "' '" + picture.string() + "'");
    std::ifstream file(picture.string() + ".pgm", std::ios::binary);
    std::string magic;
    int width = 0;
    int height = 0;
    int max = 0;
    file >> magic >> width >> height >> max;
    file.get();
    std::vector<std::pair<double, double>> runs;
    std::optional<int> start;
    for (int y = 0; y <= height; ++y) {
        const bool dark = y < height && file.get() < 128;
        if (dark && !start)
            start = y;
        if (!dark && start) {
            runs.emplace_back(*start * 72.0 / dpi, (y - *start) * 72.0 / dpi);
            start.reset();
        }
    }
    return runs;
}

// Every page is a Letter page.
void expect_letter_pages(const PrintedPdf& pdf, std::size_t count) {
    EXPECT_EQ(pdf.pages.size(), count) << pdf.info;
    const std::regex size(R"(Page +\d+ size: +612 x 792 pts)");
    const auto sizes = std::distance(std::sregex_iterator(pdf.info.begin(), pdf.info.end(), size),
                                     std::sregex_iterator());
    EXPECT_EQ(static_cast<std::size_t>(sizes), count) << pdf.info;
}

// No word of the body reaches the foot of its page, which stands at the same place on every page
// (its first line starts with `foot_word`), and every page after the first keeps the top margin.
void expect_body_above_the_foot(const PrintedPdf& pdf, const std::string& foot_word,
                                double band_above_foot, double top_margin) {
    std::optional<double> foot_top;
    for (std::size_t page = 0; page < pdf.pages.size(); ++page) {
        const auto& words = pdf.pages[page];
        const auto foot = std::find_if(words.begin(), words.end(),
                                       [&](const Word& w) { return w.text == foot_word; });
        ASSERT_NE(foot, words.end()) << "no foot on page " << page + 1;
        if (foot_top) {
            EXPECT_NEAR(foot->top, *foot_top, 0.5) << "page " << page + 1;
        }
        foot_top = foot->top;
        for (const Word& word : words) {
            if (word.top >= foot->top - 1 || word.text == "GRATUITO")
                continue;
            EXPECT_LE(word.bottom, foot->top - band_above_foot)
                << "\"" << word.text << "\" on page " << page + 1 << " reaches the foot";
            if (page > 0) {
                EXPECT_GE(word.top, top_margin - 1)
                    << "\"" << word.text << "\" on page " << page + 1 << " is in the top margin";
            }
        }
    }
}

const json PERFIL = {
    {"nombre", "Ana"},
    {"apellido", "Quispe"},
    {"especialidad", "Medicina General"},
    {"matricula_ministerio_salud", "MSP-12345"},
    {"telefono", "70000000"},
    {"email", nullptr},
    {"direccion_consultorio", "Av. Arce 2519"},
    {"ciudad", "La Paz"},
    {"membrete_tipo", "texto"},
    {"membrete_imagen_path", nullptr},
};

json paciente(const std::string& nombre, const std::string& apellido, const std::string& ci) {
    json data = {{"nombre", nombre}, {"apellido", apellido}, {"ci", ci}};
    for (const char* key : {"fecha_nacimiento", "sexo", "telefono", "email", "direccion",
                            "ocupacion", "contacto_emergencia", "telefono_emergencia"})
        data[key] = nullptr;
    return data;
}

json consulta(std::int64_t paciente_id) {
    json data = {
        {"paciente_id", paciente_id}, {"fecha", "2026-03-02"}, {"diagnostico", "Faringitis aguda"}};
    for (const char* key : {"pa_sistolica", "pa_diastolica", "frecuencia_cardiaca", "temperatura",
                            "saturacion_oxigeno", "frecuencia_respiratoria", "peso", "talla", "imc",
                            "motivo_consulta", "anamnesis", "exploracion_fisica", "cie10_codigo",
                            "tratamiento", "observaciones", "proxima_cita"})
        data[key] = nullptr;
    return data;
}

json medicamento(const std::string& nombre, const std::string& indicaciones) {
    return {{"nombre", nombre},
            {"dosis", "1 comprimido de liberación prolongada"},
            {"frecuencia", "Cada 8 horas, después de las comidas principales"},
            {"duracion", "14 días sin interrupción"},
            {"indicaciones", indicaciones}};
}

// A sheet that runs near or past a page's end, stored and then printed from its list.
struct SheetCase {
    std::string name;
    bool receta;
    std::string fecha;
    std::string fecha_larga;
    // The certificate's text, or the prescription's drugs and general indications.
    std::string texto = {};
    json medicamentos = json::array();
    std::size_t pages;
    // The body's last word, which shares the signature's page.
    std::string body_end;
    // Words of the body, each printed whole on one page.
    std::vector<std::string> words = {};
    std::vector<std::string> long_words = {};
    // The body's lines all start at the same distance from the paper's left edge.
    bool same_indent = false;
    // Two words of the body with blank lines between their lines.
    struct BlankLines {
        std::string before;
        std::string after;
        int count;
    };
    std::vector<BlankLines> blank_lines = {};
};

// Names the case in test reports.
void PrintTo(const SheetCase& sheet, std::ostream* out) {
    *out << sheet.name;
}

// `count` lines numbered from `first`, each started by `indent`, one after the other or with a
// blank line between.
std::string renglones(int count, const std::string& between = "\n", const std::string& indent = "",
                      int first = 1) {
    std::string text;
    for (int line = first; line < first + count; ++line)
        text += (line > first ? between : "") + indent + "Renglón" + std::to_string(line) +
                " del certificado con el detalle de la atención prestada.";
    return text;
}

// Two paragraphs, of `first` and `second` lines, with `blank` blank lines between them; every
// line ends with `eol`.
std::string dos_parrafos(int first, int blank, int second, const std::string& eol = "\n") {
    std::string between;
    for (int line = 0; line <= blank; ++line)
        between += eol;
    return renglones(first, eol) + between + renglones(second, eol, "", first + 1);
}

// One paragraph of `count` sentences, with no line break.
std::string frases(int count) {
    std::string text;
    for (int n = 1; n <= count; ++n)
        text += (n > 1 ? " " : "") + std::string("Frase") + std::to_string(n) +
                ": el paciente refiere molestias evaluadas con el examen clínico correspondiente.";
    return text;
}

// About 1,400 characters in four paragraphs.
std::string cuatro_parrafos() {
    std::string text;
    for (int n = 1; n <= 4; ++n)
        text += (n > 1 ? "\n" : "") + std::string("Párrafo") + std::to_string(n) +
                ": el paciente refiere molestias que fueron evaluadas con el examen clínico "
                "correspondiente, se indican estudios complementarios y control periódico según "
                "evolución, con recomendaciones de reposo, hidratación y alimentación adecuadas "
                "durante el tratamiento y seguimiento ambulatorio hasta el alta médica definitiva "
                "del caso clínico. Fin" +
                std::to_string(n) + ".";
    return text;
}

// An unbroken word such as a pasted code.
std::string codigo(std::size_t length, bool lower = false) {
    std::string word;
    while (word.size() < length)
        word += lower ? "abcdefghij0123456789" : "ABCDEFGHIJ0123456789";
    return word.substr(0, length);
}

json farmaco(int i) {
    return medicamento("Fármaco" + std::to_string(i),
                       "Nota" + std::to_string(i) +
                           ": no suspender el tratamiento aunque los síntomas mejoren antes, y "
                           "consultar si aparecen mareos, náuseas persistentes o cualquier "
                           "reacción alérgica.");
}

json farmacos(int count) {
    json list = json::array();
    for (int i = 1; i <= count; ++i)
        list.push_back(farmaco(i));
    return list;
}

// "<prefix>1<suffix>" to "<prefix><count><suffix>".
std::vector<std::string> numbered(const std::string& prefix, int count,
                                  const std::string& suffix = "") {
    std::vector<std::string> words;
    for (int n = 1; n <= count; ++n)
        words.push_back(prefix + std::to_string(n) + suffix);
    return words;
}

// The drugs' names and the first word of their indications.
std::vector<std::string> drug_words(int count) {
    auto words = numbered("Fármaco", count);
    const auto notes = numbered("Nota", count, ":");
    words.insert(words.end(), notes.begin(), notes.end());
    return words;
}

std::vector<SheetCase> sheet_cases() {
    std::vector<SheetCase> cases;
    for (int lines : {18, 19, 20})
        cases.push_back({.name = "Certificado" + std::to_string(lines) + "Renglones",
                         .receta = false,
                         .fecha = "2026-05-" + std::to_string(lines),
                         .fecha_larga = std::to_string(lines) + " de mayo de 2026",
                         .texto = renglones(lines),
                         .pages = 2,
                         .body_end = "Renglón" + std::to_string(lines),
                         .words = numbered("Renglón", lines)});
    // Enter pressed three times after the last line: the blank lines take no room on paper.
    for (const auto& [lines, pages] : {std::pair{16, 1}, {17, 1}, {18, 2}, {19, 2}})
        cases.push_back({.name = "Certificado" + std::to_string(lines) + "RenglonesYTresEnter",
                         .receta = false,
                         .fecha = "2026-06-" + std::to_string(lines),
                         .fecha_larga = std::to_string(lines) + " de junio de 2026",
                         .texto = renglones(lines) + "\n\n\n",
                         .pages = static_cast<std::size_t>(pages),
                         .body_end = "Renglón" + std::to_string(lines),
                         .words = numbered("Renglón", lines)});
    // A blank line between lines, one case with one line more: in one of the two a blank line
    // falls where the page turns.
    for (const int lines : {13, 14})
        cases.push_back(
            {.name = "Certificado" + std::to_string(lines) + "RenglonesConLineasEnBlanco",
             .receta = false,
             .fecha = "2026-07-" + std::to_string(lines),
             .fecha_larga = std::to_string(lines) + " de julio de 2026",
             .texto = renglones(lines, "\n\n"),
             .pages = 2,
             .body_end = "Renglón" + std::to_string(lines),
             .words = numbered("Renglón", lines)});
    // Paragraphs with blank lines between them near the end of the first page: the blank lines
    // keep their room, or the page turns at them. Some texts come with Windows line ends.
    struct Parrafos {
        std::string name;
        int first;
        int blank;
        std::string eol;
        int day;
    };
    for (const auto& [name, first, blank, eol, day_of_month] :
         {Parrafos{"17Y2", 17, 2, "\n", 11},
          {"16Y4", 16, 4, "\n", 12},
          {"18Y2", 18, 2, "\n", 13},
          {"17Y2ConFinesDeLineaDeWindows", 17, 2, "\r\n", 14}}) {
        const std::string day = std::to_string(day_of_month);
        cases.push_back({.name = "CertificadoDeParrafos" + name,
                         .receta = false,
                         .fecha = "2026-08-" + day,
                         .fecha_larga = day + " de agosto de 2026",
                         .texto = dos_parrafos(first, blank, 6, eol),
                         .pages = 2,
                         .body_end = "Renglón" + std::to_string(first + 6),
                         .words = numbered("Renglón", first + 6),
                         .blank_lines = {{"Renglón" + std::to_string(first),
                                          "Renglón" + std::to_string(first + 1), blank}}});
    }
    cases.push_back({.name = "CertificadoDeRenglonesConSangria",
                     .receta = false,
                     .fecha = "2026-07-20",
                     .fecha_larga = "20 de julio de 2026",
                     .texto = renglones(20, "\n", "        "),
                     .pages = 2,
                     .body_end = "Renglón20",
                     .words = numbered("Renglón", 20),
                     .same_indent = true});
    cases.push_back({.name = "CertificadoDeUnParrafoMasLargoQueUnaPagina",
                     .receta = false,
                     .fecha = "2026-07-21",
                     .fecha_larga = "21 de julio de 2026",
                     .texto = frases(60),
                     .pages = 3,
                     .body_end = "Frase60:",
                     .words = numbered("Frase", 60, ":")});
    cases.push_back({.name = "CertificadoDeCuatroParrafos",
                     .receta = false,
                     .fecha = "2026-05-21",
                     .fecha_larga = "21 de mayo de 2026",
                     .texto = cuatro_parrafos(),
                     .pages = 1,
                     .body_end = "Fin4.",
                     .words = numbered("Fin", 4, ".")});
    cases.push_back({.name = "CertificadoConUnaPalabraDe200",
                     .receta = false,
                     .fecha = "2026-05-22",
                     .fecha_larga = "22 de mayo de 2026",
                     .texto = "Que el/la paciente presenta el código " + codigo(200) +
                              " según el registro del laboratorio.",
                     .pages = 1,
                     .body_end = "laboratorio.",
                     .long_words = {codigo(200)}});
    cases.push_back({.name = "RecetaDeSeisSinIndicaciones",
                     .receta = true,
                     .fecha = "2026-03-10",
                     .fecha_larga = "10 de marzo de 2026",
                     .medicamentos = farmacos(6),
                     .pages = 2,
                     .body_end = "Nota6:",
                     .words = drug_words(6)});
    cases.push_back({.name = "RecetaDeOcho",
                     .receta = true,
                     .fecha = "2026-03-11",
                     .fecha_larga = "11 de marzo de 2026",
                     .texto = "Reposo relativo.\nAbundantes líquidos.\nIndicacionesFin",
                     .medicamentos = farmacos(8),
                     .pages = 2,
                     .body_end = "IndicacionesFin",
                     .words = drug_words(8)});
    // One long line typed in a drug's indications: some 30 printed lines, and some 70, taller
    // than a page.
    for (const auto& [steps, day] : {std::pair{40, 12}, {100, 14}}) {
        std::string pasos;
        for (int i = 1; i <= steps; ++i)
            pasos += (i > 1 ? " " : "") + std::string("Paso") + std::to_string(i) +
                     ": tomar la dosis indicada con abundante agua y registrar la hora.";
        json largo = farmaco(1);
        largo["indicaciones"] = pasos;
        cases.push_back({.name = "RecetaDeUnFarmacoDe" + std::to_string(steps) + "Pasos",
                         .receta = true,
                         .fecha = "2026-03-" + std::to_string(day),
                         .fecha_larga = std::to_string(day) + " de marzo de 2026",
                         .medicamentos = json::array({largo}),
                         .pages = 2,
                         .body_end = "Paso" + std::to_string(steps) + ":",
                         .words = numbered("Paso", steps, ":")});
    }
    // General indications in paragraphs, with two blank lines where the first page ends.
    cases.push_back({.name = "RecetaConIndicacionesEnParrafos",
                     .receta = true,
                     .fecha = "2026-03-20",
                     .fecha_larga = "20 de marzo de 2026",
                     .texto = dos_parrafos(20, 2, 6),
                     .medicamentos = json::array({farmaco(1)}),
                     .pages = 2,
                     .body_end = "Renglón26",
                     .words = numbered("Renglón", 26),
                     .blank_lines = {{"Renglón20", "Renglón21", 2}}});
    json palabra = farmaco(1);
    palabra["nombre"] = codigo(120);
    cases.push_back({.name = "RecetaConPalabrasDe120",
                     .receta = true,
                     .fecha = "2026-03-13",
                     .fecha_larga = "13 de marzo de 2026",
                     .texto = "Ver " + codigo(120, true) + " en el informe.",
                     .medicamentos = json::array({palabra}),
                     .pages = 1,
                     .body_end = "informe.",
                     .long_words = {codigo(120), codigo(120, true)}});
    return cases;
}

// The list row of a stored sheet shows its date as day/month/year.
std::string row_date(const std::string& iso) {
    return iso.substr(8, 2) + "/" + iso.substr(5, 2) + "/" + iso.substr(0, 4);
}

class Printing : public ::testing::Test {
protected:
    // The records are stored by the first test, not by a suite set-up: GoogleTest reports a failed
    // suite set-up as skipped tests, and CTest would count them as skipped, not failed.
    void SetUp() override {
        // The suite of sheet cases shares the records.
        if (s_paciente != 0)
            return;
        auto& program = PrintProgram::get();
        program.invoke("upsert_medico_perfil", {{"data", PERFIL}});
        s_paciente =
            program.invoke("create_paciente", {{"data", paciente("Luis", "Mamani", "1234567")}})
                .get<std::int64_t>();
        const auto consulta_id =
            program.invoke("create_consulta", {{"data", consulta(s_paciente)}}).get<std::int64_t>();
        const auto receta = [&](const json& medicamentos, const json& indicaciones,
                                const std::string& fecha = "2026-03-02") {
            program.invoke("create_receta", {{"data",
                                              {{"consulta_id", consulta_id},
                                               {"paciente_id", s_paciente},
                                               {"fecha", fecha},
                                               {"medicamentos", medicamentos.dump()},
                                               {"indicaciones_generales", indicaciones}}}});
        };
        receta(json::array({medicamento("Amoxicilina", "Tomar con alimentos"),
                            medicamento("Paracetamol", "Si hay fiebre")}),
               "Reposo relativo");
        json seis = json::array();
        for (int i = 1; i <= 6; ++i)
            seis.push_back(medicamento(
                "Fármaco" + std::to_string(i),
                "Nota" + std::to_string(i) +
                    ": no suspender el tratamiento aunque los síntomas mejoren antes, y consultar "
                    "si aparecen mareos, náuseas persistentes o cualquier reacción alérgica."));
        receta(seis,
               "Reposo relativo durante tres días.\nAbundantes líquidos.\nDieta blanda.\n"
               "Volver a control en una semana o antes si la fiebre persiste.\nIndicacionesFin");

        const auto certificado = [&](const std::string& fecha, const std::string& texto) {
            program.invoke(
                "create_certificado",
                {{"data",
                  {{"paciente_id", s_paciente}, {"fecha", fecha}, {"texto_certificado", texto}}}});
        };
        certificado("2026-04-05", "Que el/la paciente Luis Mamani, portador/a del C.I. 1234567, "
                                  "ha sido atendido/a en consulta médica y requiere reposo.");
        // Short lines, then a paragraph that runs over the page's end.
        std::string largo;
        for (int line = 1; line <= 16; ++line)
            largo += "Línea" + std::to_string(line) +
                     " del certificado con el detalle de la atención prestada.\n";
        for (int sentence = 1; sentence <= 12; ++sentence)
            largo += "Frase" + std::to_string(sentence) +
                     " del párrafo final, que describe la evolución del paciente con detalle. ";
        largo += "TextoFin";
        certificado("2026-04-06", largo);
        for (const SheetCase& sheet : sheet_cases()) {
            if (!sheet.receta) {
                certificado(sheet.fecha, sheet.texto);
                continue;
            }
            receta(sheet.medicamentos, sheet.texto.empty() ? json(nullptr) : json(sheet.texto),
                   sheet.fecha);
        }
        program.load("/pacientes/" + std::to_string(s_paciente),
                     "document.querySelector('[role=tab]')");
    }

    // Prints the prescription whose row shows `row_text`, from the consultation's card.
    static PrintedPdf print_receta(const std::string& row_text, const std::string& name) {
        auto& program = PrintProgram::get();
        open_tab("Consultas");
        if (program.eval("return !!document.querySelector('button[aria-expanded=true]')") != true)
            program.click("document.querySelector('button[aria-expanded]')");
        return print_row(row_text, PrintProgram::kept_pdf(name));
    }

    // Prints the certificate whose row shows `row_text`, from the certificates' tab.
    static PrintedPdf print_certificado(const std::string& row_text, const std::string& name) {
        open_tab("Certificados");
        return print_row(row_text, PrintProgram::kept_pdf(name));
    }

    static void open_tab(const std::string& tab) {
        PrintProgram::get().click("[...document.querySelectorAll('[role=tab]')].find((t) => "
                                  "t.textContent === " +
                                  json(tab).dump() + ")");
    }

    // The "Imprimir" button of the list's row that shows `row_text`.
    static std::string row_button(const std::string& row_text) {
        return "[...document.querySelectorAll('li')].find((li) => li.textContent.includes(" +
               json(row_text).dump() + "))?.querySelector('button')";
    }

    // Clicks "Imprimir" on the list's row that shows `row_text`.
    static vurna::Result<void> print_row_to(const std::string& row_text, const fs::path& pdf) {
        return PrintProgram::get().print_by_clicking(row_button(row_text), pdf);
    }

    static PrintedPdf print_row(const std::string& row_text, const fs::path& pdf) {
        const auto printed = print_row_to(row_text, pdf);
        EXPECT_TRUE(printed.ok()) << printed.error();
        return read_pdf(pdf);
    }

    static inline std::int64_t s_paciente = 0;
};

TEST_F(Printing, TwoDrugPrescriptionComesOutOnOneLetterPage) {
    const PrintedPdf pdf = print_receta("2 medicamentos02/03/2026", "receta");
    expect_letter_pages(pdf, 1);
    const std::string text = pdf.text();
    for (const char* expected :
         {"Dr. Ana Quispe Medicina General", "RECETA MÉDICA", "Paciente: Mamani, Luis",
          "C.I.: 1234567", "1. Amoxicilina", "2. Paracetamol", "Indicaciones generales: Reposo",
          "Dr. Ana Quispe Mat. MSP-12345", "Documento emitido por Vurna — Sistema Médico · La Paz"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\nin: " << text;
    // Nothing of the screens behind the sheet reaches the paper.
    EXPECT_EQ(text.find("Consultas"), std::string::npos) << text;
    // The foot stands 12 mm above the page's bottom edge (its text 4.5 pt under its rule).
    expect_body_above_the_foot(pdf, "Documento", 4, 0);
    const auto& words = pdf.pages[0];
    const auto foot = std::find_if(words.begin(), words.end(),
                                   [](const Word& w) { return w.text == "Documento"; });
    ASSERT_NE(foot, words.end());
    EXPECT_NEAR(foot->bottom, 792 - 12 / 25.4 * 72, 3);
}

TEST_F(Printing, CertificateComesOutOnOneLetterPageWithTheCoatOfArms) {
    const PrintedPdf pdf = print_certificado("05/04/2026", "certificado");
    expect_letter_pages(pdf, 1);
    EXPECT_TRUE(std::regex_search(pdf.images, std::regex(R"(\n\s*1\s+\d+\s+image\s+254\s+194\s)")))
        << pdf.images;
    const std::string text = pdf.text();
    for (const char* expected :
         {"CERTIFICADO MÉDICO", "Lugar y Fecha: La Paz, 5 de abril de 2026", "Dr. Ana Quispe",
          "MSP-12345", "El médico que suscribe Certifica:", "Que el/la paciente Luis Mamani",
          "Firma y sello del médico",
          "* El presente certificado médico se constituye como único documento válido"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\nin: " << text;
    expect_body_above_the_foot(pdf, "*", 20, 0);
    // Each double rule prints as one black band of 3 pt: its two rules touch.
    std::vector<double> bands;
    for (const auto& [top, height] : dark_runs(PrintProgram::kept_pdf("certificado"), 545)) {
        if (height > 1.5 && height < 3.5)
            bands.push_back(height);
    }
    ASSERT_EQ(bands.size(), 2U);
    for (const double band : bands)
        EXPECT_NEAR(band, 3, 0.3);
}

TEST_F(Printing, LongPrescriptionContinuesOnAnotherPageAboveTheFoot) {
    const PrintedPdf pdf = print_receta("6 medicamentos02/03/2026", "receta-larga");
    ASSERT_GE(pdf.pages.size(), 2U) << pdf.text();
    expect_letter_pages(pdf, pdf.pages.size());
    // Every drug prints whole on one page: its name and its last line.
    for (int i = 1; i <= 6; ++i) {
        const auto name = pdf.pages_of("Fármaco" + std::to_string(i));
        ASSERT_EQ(name.size(), 1U) << "drug " << i << " in " << pdf.text();
        EXPECT_EQ(pdf.pages_of("Nota" + std::to_string(i) + ":"), name) << "drug " << i;
    }
    EXPECT_EQ(pdf.pages_of("IndicacionesFin").size(), 1U);
    // The signature block prints whole, at the end.
    EXPECT_EQ(pdf.pages_of("Mat."), std::vector<int>{static_cast<int>(pdf.pages.size())});
    expect_body_above_the_foot(pdf, "Documento", 4, 18 / 25.4 * 72);
}

TEST_F(Printing, LongCertificateContinuesOnAnotherPageAboveTheFoot) {
    const PrintedPdf pdf = print_certificado("06/04/2026", "certificado-largo");
    ASSERT_GE(pdf.pages.size(), 2U) << pdf.text();
    expect_letter_pages(pdf, pdf.pages.size());
    for (int line = 1; line <= 16; ++line)
        EXPECT_EQ(pdf.pages_of("Línea" + std::to_string(line)).size(), 1U) << "line " << line;
    for (int sentence = 1; sentence <= 12; ++sentence)
        EXPECT_EQ(pdf.pages_of("Frase" + std::to_string(sentence)).size(), 1U) << sentence;
    EXPECT_EQ(pdf.pages_of("TextoFin").size(), 1U);
    // The signature's line and text stay together (the text is its only word).
    EXPECT_EQ(pdf.pages_of("Firma").size(), 1U);
    expect_body_above_the_foot(pdf, "*", 20, 12 / 25.4 * 72);
}

// "Guardar e imprimir" loads the certificate list again while the new sheet prints, and the web
// view holds a print back as long as a call is on its way. A patient with many long
// certificates makes that reload take a while: the new certificate must still reach the paper.
TEST_F(Printing, SavingAndPrintingPrintsTheNewCertificateWhileTheListReloads) {
    auto& program = PrintProgram::get();
    const auto condori =
        program.invoke("create_paciente", {{"data", paciente("Rosa", "Condori", "7654321")}})
            .get<std::int64_t>();
    std::string largo;
    while (largo.size() < 8000)
        largo += "Antecedente de control periódico con evolución favorable y sin complicaciones. ";
    // In batches, each well inside the time a script is given on a busy machine.
    for (int batch = 0; batch < 8; ++batch)
        program.eval("for (let n = 0; n < 50; n++) await window.__VURNA__.invoke("
                     "'create_certificado', {data: {paciente_id: " +
                     std::to_string(condori) + ", fecha: '2025-01-02', texto_certificado: " +
                     json(largo).dump() + "}}); return 0;");
    program.load("/pacientes/" + std::to_string(condori), "document.querySelector('[role=tab]')");
    open_tab("Certificados");
    program.click(by_text("button", "Nuevo certificado"));
    program.click(by_text("button", "Buena salud"));
    const fs::path pdf_path = PrintProgram::kept_pdf("certificado-con-lista-larga");
    const auto printed =
        program.print_by_clicking(by_text("button", "Guardar e imprimir"), pdf_path);
    // The next case finds the first patient's record as the others left it.
    program.load("/pacientes/" + std::to_string(s_paciente),
                 "document.querySelector('[role=tab]')");
    ASSERT_TRUE(printed.ok()) << printed.error();
    const PrintedPdf pdf = read_pdf(pdf_path);
    expect_letter_pages(pdf, 1);
    const std::string text = pdf.text();
    for (const char* expected : {"CERTIFICADO MÉDICO", "Que el/la paciente Rosa Condori",
                                 "BUEN ESTADO DE SALUD", "Firma y sello del médico"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\nin: " << text;
}

// Sheets that run near or past a page's end print at full size, every word on the paper, the
// signature with the end of the body, and, on sheets of several pages, each page tied to the
// patient, the date and its number.
class PrintingSheets : public Printing, public ::testing::WithParamInterface<SheetCase> {};

TEST_P(PrintingSheets, HoldTogether) {
    const SheetCase& sheet = GetParam();
    const PrintedPdf pdf =
        sheet.receta
            ? print_receta((sheet.medicamentos.size() == 1
                                ? sheet.medicamentos[0]["nombre"].get<std::string>()
                                : std::to_string(sheet.medicamentos.size()) + " medicamentos") +
                               row_date(sheet.fecha),
                           sheet.name)
            : print_certificado(row_date(sheet.fecha), sheet.name);
    expect_letter_pages(pdf, sheet.pages);
    ASSERT_EQ(pdf.pages.size(), sheet.pages) << pdf.text();
    const double mm = 72 / 25.4;
    const std::string foot = sheet.receta ? "Documento" : "*";
    const std::string foot_end = sheet.receta ? "Paz" : "suscribe.";
    const double side = (sheet.receta ? 22 : 20) * mm;
    expect_body_above_the_foot(pdf, foot, sheet.receta ? 4 : 20, (sheet.receta ? 18 : 12) * mm);

    for (std::size_t page = 0; page < pdf.pages.size(); ++page) {
        const auto& words = pdf.pages[page];
        const std::string where = "page " + std::to_string(page + 1);
        // Full size: the foot at the paper's foot, every word inside the side margins.
        const auto end = std::find_if(words.begin(), words.end(),
                                      [&](const Word& w) { return w.text == foot_end; });
        ASSERT_NE(end, words.end()) << where;
        EXPECT_NEAR(end->bottom, 792 - 12 * mm, 3) << where;
        for (const Word& word : words) {
            if (word.watermark())
                continue;
            EXPECT_GE(word.left, side - 1) << "\"" << word.text << "\" on " << where;
            EXPECT_LE(word.right, 612 - side + 1) << "\"" << word.text << "\" on " << where;
        }
        // The header line: the patient, the date and the page's number, clear of the body.
        const auto number = std::find_if(words.begin(), words.end(),
                                         [](const Word& w) { return w.text == "Página"; });
        if (sheet.pages == 1) {
            EXPECT_EQ(number, words.end()) << where;
            continue;
        }
        ASSERT_NE(number, words.end()) << where;
        std::string line;
        double header_bottom = 0;
        for (const Word& word : words) {
            if (std::abs(word.top - number->top) < 2) {
                line += word.text + " ";
                header_bottom = std::max(header_bottom, word.bottom);
            }
        }
        EXPECT_EQ(line, "Mamani, Luis " + sheet.fecha_larga + " Página " +
                            std::to_string(page + 1) + " de " + std::to_string(sheet.pages) + " ")
            << where;
        std::optional<double> body_top;
        for (const Word& word : words) {
            if (std::abs(word.top - number->top) >= 2 && !word.watermark()) {
                EXPECT_GE(word.top, header_bottom + 2)
                    << "\"" << word.text << "\" on " << where << " touches the header line";
                body_top = std::min(body_top.value_or(word.top), word.top);
            }
        }
        // Every page holds body above its foot; a certificate's page starts with a line of text
        // right under the header, not with a blank line.
        ASSERT_TRUE(body_top.has_value()) << where;
        const auto foot_word =
            std::find_if(words.begin(), words.end(), [&](const Word& w) { return w.text == foot; });
        ASSERT_NE(foot_word, words.end()) << where;
        EXPECT_LT(*body_top, foot_word->top - 1) << where << " holds no body";
        if (!sheet.receta && page > 0) {
            EXPECT_LT(*body_top - header_bottom, 18)
                << where << " starts lower than its first line";
        }
    }
    // The body starts on the first page.
    if (!sheet.words.empty()) {
        EXPECT_EQ(pdf.pages_of(sheet.words.front()), std::vector<int>{1});
    }
    if (sheet.same_indent) {
        std::optional<double> left;
        for (const auto& words : pdf.pages) {
            for (const Word& word : words) {
                if (!word.text.starts_with("Renglón"))
                    continue;
                left = left.value_or(word.left);
                EXPECT_NEAR(word.left, *left, 1) << word.text << " lost its indent";
            }
        }
    }
    // Blank lines keep their room on paper, unless the page turns at them.
    for (const auto& gap : sheet.blank_lines) {
        const auto before = pdf.find(gap.before);
        const auto after = pdf.find(gap.after);
        const auto first = pdf.find("Renglón1");
        const auto second = pdf.find("Renglón2");
        ASSERT_TRUE(before && after && first && second) << pdf.text();
        const double pitch = second->second.top - first->second.top;
        if (before->first == after->first) {
            EXPECT_NEAR(after->second.top - before->second.top, (gap.count + 1) * pitch, 2)
                << gap.after << " is not " << gap.count << " blank lines below " << gap.before;
        } else {
            EXPECT_EQ(after->first, before->first + 1) << gap.after;
        }
    }
    // The signature never stands alone: the end of the body shares its page.
    const auto signature = pdf.pages_of(sheet.receta ? "Mat." : "Firma");
    EXPECT_EQ(signature, std::vector<int>{static_cast<int>(sheet.pages)});
    EXPECT_EQ(pdf.pages_of(sheet.body_end), signature);
    for (const std::string& word : sheet.words)
        EXPECT_EQ(pdf.pages_of(word).size(), 1U) << word;
    // Every character of a long word reaches the paper.
    std::string paper;
    for (const auto& words : pdf.pages)
        for (const Word& word : words)
            if (!word.watermark())
                paper += word.text;
    for (const std::string& word : sheet.long_words)
        EXPECT_NE(paper.find(word), std::string::npos) << word << " not whole in " << paper;
}

INSTANTIATE_TEST_SUITE_P(Sheets, PrintingSheets, ::testing::ValuesIn(sheet_cases()),
                         [](const auto& test) { return test.param.name; });

// The message dialogs that are shown, as "primary text | secondary text".
std::vector<std::string> shown_messages() {
    std::vector<std::string> shown;
    GList* windows = gtk_window_list_toplevels();
    for (GList* item = windows; item != nullptr; item = item->next) {
        if (!GTK_IS_MESSAGE_DIALOG(item->data) || !gtk_widget_get_visible(GTK_WIDGET(item->data)))
            continue;
        gchar* primary = nullptr;
        gchar* secondary = nullptr;
        g_object_get(item->data, "text", &primary, "secondary-text", &secondary, nullptr);
        shown.push_back(std::string(primary ? primary : "") + " | " + (secondary ? secondary : ""));
        g_free(primary);
        g_free(secondary);
        gtk_dialog_response(GTK_DIALOG(item->data), GTK_RESPONSE_CLOSE);
    }
    g_list_free(windows);
    return shown;
}

// Counts GLib's critical warnings about objects (a reference dropped twice, for example).
void count_critical(const gchar*, GLogLevelFlags, const gchar* message, gpointer data) {
    ++*static_cast<int*>(data);
    std::fprintf(stderr, "critical: %s\n", message);
}

// Counts WebKit's reports of the end of a print, of every print operation, while it lives.
class PrintEndReports {
public:
    PrintEndReports()
        : m_class(g_type_class_ref(WEBKIT_TYPE_PRINT_OPERATION)),
          m_signal(g_signal_lookup("finished", WEBKIT_TYPE_PRINT_OPERATION)),
          m_hook(g_signal_add_emission_hook(m_signal, 0, count, &m_count, nullptr)) {}
    ~PrintEndReports() {
        g_signal_remove_emission_hook(m_signal, m_hook);
        g_type_class_unref(m_class);
    }
    PrintEndReports(const PrintEndReports&) = delete;
    PrintEndReports& operator=(const PrintEndReports&) = delete;

    // Waits for WebKit's second report of the end of a print refused for its page range, after
    // which a reference dropped at each report would have been dropped twice.
    bool second_arrived() const {
        return pump_until([this] { return m_count >= 2; }, 30s);
    }

private:
    static gboolean count(GSignalInvocationHint*, guint, const GValue*, gpointer data) {
        ++*static_cast<int*>(data);
        return TRUE;
    }

    gpointer m_class;
    guint m_signal;
    gulong m_hook;
    int m_count = 0;
};

TEST_F(Printing, AFailedPrintTellsTheDoctorWhy) {
    static int criticals = 0;
    const guint handler =
        g_log_set_handler("GLib-GObject", G_LOG_LEVEL_CRITICAL, count_critical, &criticals);
    open_tab("Certificados");
    const auto printed = print_row_to("05/04/2026", "/nonexistent-folder/certificado.pdf");
    ASSERT_FALSE(printed.ok());
    EXPECT_TRUE(printed.error().starts_with("La impresión falló: ")) << printed.error();
    std::vector<std::string> shown;
    pump_until([&] { return !(shown = shown_messages()).empty(); }, 30s);
    EXPECT_EQ(shown,
              std::vector<std::string>{"No se pudo imprimir el documento | " + printed.error()});
    // The operation is released once.
    pump_until([] { return false; }, 500ms);
    g_log_remove_handler("GLib-GObject", handler);
    EXPECT_EQ(criticals, 0);
}

// What a person does in the print dialog, done by a timer inside the dialog's wait: chooses
// "Print to File" with a file name and, when given, one page to print, then presses "Print".
struct PrintDialogScript {
    fs::path pdf;
    std::optional<int> page = std::nullopt; // from 0
    bool seen = false;
    bool answered = false;
    std::string paper = {};
    double margins = -1; // the four page margins together, in points
};

gboolean answer_print_dialog(gpointer data) {
    auto* script = static_cast<PrintDialogScript*>(data);
    GList* windows = gtk_window_list_toplevels();
    for (GList* item = windows; item != nullptr; item = item->next) {
        if (!GTK_IS_DIALOG(item->data) ||
            !g_str_equal(G_OBJECT_TYPE_NAME(item->data), "GtkPrintUnixDialog") ||
            !gtk_widget_get_visible(GTK_WIDGET(item->data)))
            continue;
        GObject* dialog = G_OBJECT(item->data);
        if (!script->seen) {
            script->seen = true;
            GtkPageSetup* setup = nullptr;
            GtkPrintSettings* settings = nullptr;
            g_object_get(dialog, "page-setup", &setup, "print-settings", &settings, nullptr);
            script->paper = gtk_paper_size_get_name(gtk_page_setup_get_paper_size(setup));
            script->margins = gtk_page_setup_get_top_margin(setup, GTK_UNIT_POINTS) +
                              gtk_page_setup_get_bottom_margin(setup, GTK_UNIT_POINTS) +
                              gtk_page_setup_get_left_margin(setup, GTK_UNIT_POINTS) +
                              gtk_page_setup_get_right_margin(setup, GTK_UNIT_POINTS);
            gtk_print_settings_set_printer(settings, "Print to File");
            gtk_print_settings_set(settings, GTK_PRINT_SETTINGS_OUTPUT_FILE_FORMAT, "pdf");
            gchar* uri = g_filename_to_uri(script->pdf.c_str(), nullptr, nullptr);
            gtk_print_settings_set(settings, GTK_PRINT_SETTINGS_OUTPUT_URI, uri);
            g_free(uri);
            if (script->page) {
                gtk_print_settings_set_print_pages(settings, GTK_PRINT_PAGES_RANGES);
                GtkPageRange range{*script->page, *script->page};
                gtk_print_settings_set_page_ranges(settings, &range, 1);
            }
            g_object_set(dialog, "print-settings", settings, nullptr);
            g_object_unref(settings);
            g_object_unref(setup);
        }
        // The printer list fills in the background; "Print" waits for the chosen printer.
        GObject* printer = nullptr;
        g_object_get(dialog, "selected-printer", &printer, nullptr);
        gchar* name = nullptr;
        if (printer != nullptr)
            g_object_get(printer, "name", &name, nullptr);
        if (g_strcmp0(name, "Print to File") == 0) {
            gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK);
            script->answered = true;
        }
        g_free(name);
        if (printer != nullptr)
            g_object_unref(printer);
    }
    g_list_free(windows);
    return script->answered ? G_SOURCE_REMOVE : G_SOURCE_CONTINUE;
}

TEST_F(Printing, TheDialogOffersLetterWithoutMarginsAndPrintsWhatThePersonChose) {
    auto& program = PrintProgram::get();
    program.window().print_to_file(std::nullopt);
    open_tab("Certificados");
    PrintDialogScript script{.pdf = PrintProgram::kept_pdf("certificado-dialogo")};
    fs::remove(script.pdf);
    g_timeout_add(200, answer_print_dialog, &script);
    program.click(row_button("05/04/2026"));
    ASSERT_TRUE(pump_until([&] { return script.answered; }, 30s));
    EXPECT_EQ(script.paper, "na_letter");
    EXPECT_EQ(script.margins, 0);
    ASSERT_TRUE(pump_until([&] { return pdf_complete(script.pdf); }, 30s));
    const PrintedPdf pdf = read_pdf(script.pdf);
    expect_letter_pages(pdf, 1);
    EXPECT_NE(pdf.text().find("CERTIFICADO MÉDICO"), std::string::npos) << pdf.text();
}

TEST_F(Printing, APageRangeBeyondTheSheetTellsTheDoctorOnce) {
    const PrintEndReports ends;
    static int criticals = 0;
    const guint handler =
        g_log_set_handler("GLib-GObject", G_LOG_LEVEL_CRITICAL, count_critical, &criticals);
    auto& program = PrintProgram::get();
    program.window().print_to_file(std::nullopt);
    open_tab("Certificados");
    PrintDialogScript script{.pdf = PrintProgram::kept_pdf("pagina-inexistente"), .page = 4};
    g_timeout_add(200, answer_print_dialog, &script);
    program.click(row_button("05/04/2026"));
    ASSERT_TRUE(pump_until([&] { return script.answered; }, 30s));
    std::vector<std::string> shown;
    pump_until([&] { return !(shown = shown_messages()).empty(); }, 15s);
    EXPECT_EQ(shown, std::vector<std::string>{"No se pudo imprimir el documento | El documento no "
                                              "tiene páginas en el rango elegido."});
    // WebKit reports the end of such a print twice; the operation is released once.
    EXPECT_TRUE(ends.second_arrived());
    g_log_remove_handler("GLib-GObject", handler);
    EXPECT_EQ(criticals, 0);
}

} // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    const int status = RUN_ALL_TESTS();
    if (PrintProgram::started()) {
        std::error_code ignored;
        fs::remove_all(PrintProgram::get().home(), ignored);
    }
    vurna::gui_test::exit_leaving_web_view(status);
}
