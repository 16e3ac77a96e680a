// The forms in the real web view, used with the real pointer and keyboard: the patient form's
// "Sexo" list shows the kit's focus ring when Tab reaches it, and the appointment dialog holds a
// long patient name within its width. Pictures are left beside the test for a person to look at.
#include "program_window.h"

#include <cstdint>
#include <filesystem>
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <nlohmann/json.hpp>
#include <tuple>
#include <unistd.h>
#include <vector>
#include <webkit2/webkit2.h>

namespace {

using nlohmann::json;
using vurna::gui_test::by_text;
using vurna::gui_test::Program;
namespace fs = std::filesystem;

// The doctor's profile stored once before the first test. Keys sent as nullptr go out as JSON
// null.
const json PERFIL = {{"nombre", "Ana"},
                     {"apellido", "Quispe"},
                     {"especialidad", "Medicina General"},
                     {"matricula_ministerio_salud", "MSP-12345"},
                     {"telefono", nullptr},
                     {"email", nullptr},
                     {"direccion_consultorio", nullptr},
                     {"ciudad", "La Paz"},
                     {"membrete_tipo", "texto"},
                     {"membrete_imagen_path", nullptr}};

// The surname is long enough to overflow the appointment dialog's patient option. The second test
// expects the option's title to read "APELLIDO, NOMBRE" built from these two constants.
const std::string APELLIDO = "Fernández de Córdova Gutiérrez Sánchez-Bustamante";
const std::string NOMBRE = "María Cristina";

// Builds the create_paciente payload from a name and a surname, with every other key of the record
// present.
json paciente(const std::string& nombre, const std::string& apellido) {
    json data = {{"nombre", nombre}, {"apellido", apellido}};
    // The nine remaining fields are set to JSON null rather than left out.
    for (const char* key : {"fecha_nacimiento", "sexo", "ci", "telefono", "email", "direccion",
                            "ocupacion", "contacto_emergencia", "telefono_emergencia"})
        data[key] = nullptr;
    return data;
}

// One pixel's channels, each 0 to 255 as pixel() extracts them.
struct Rgb {
    int r;
    int g;
    int b;
};

// One Program serves every test in the suite through s_program. Records stored in SetUp and the
// page each test leaves behind are seen by the tests that run after it.
class FormsWindow : public ::testing::Test {
protected:
    // The program is started by the first test, not by a suite set-up: GoogleTest reports a
    // failed suite set-up as skipped tests, and CTest would count them as skipped, not failed.
    void SetUp() override {
        // Every test after the first finds the program running and reuses it as it is.
        if (s_program != nullptr)
            return;
        // The home folder made here is removed in TearDownTestSuite.
        s_program = new Program(vurna::gui_test::fresh_home("window"));
        s_program->invoke("upsert_medico_perfil", {{"data", PERFIL}});
        // The id create_paciente answers becomes the appointment's paciente_id below.
        const auto id =
            s_program->invoke("create_paciente", {{"data", paciente(NOMBRE, APELLIDO)}});
        // Booked for today at 10:00, in the week the agenda opens on.
        const auto today = s_program->eval(
            "const d = new Date(); return [d.getFullYear(), d.getMonth() + 1, d.getDate()]"
            ".map((n) => String(n).padStart(2, '0')).join('-');");
        // The date comes from the page's own clock, so it matches the agenda's week. Month 3 and
        // day 2 become "03" and "02" through padStart, and "T10:00:00" is appended.
        s_program->invoke("create_cita", {{"data",
                                           {{"paciente_id", id},
                                            {"fecha_hora", today.get<std::string>() + "T10:00:00"},
                                            {"motivo", "Control"},
                                            {"notas", nullptr}}}});
    }
    // The home folder is removed, but the Program itself is not destroyed here. The error code
    // swallows a failure to remove, so teardown never throws.
    static void TearDownTestSuite() {
        if (s_program == nullptr)
            return;
        std::error_code ignored;
        fs::remove_all(s_program->home(), ignored);
    }

    // The web view's own picture of what it shows, left beside the test for a person to look at.
    static cairo_surface_t* view_picture(const std::string& name) {
        // Filled by the snapshot callback; the pump below waits on done before reading surface.
        struct Taken {
            cairo_surface_t* surface = nullptr;
            bool done = false;
        } taken;
        // The snapshot is asynchronous and covers only the visible region. The callback passes no
        // error out, so a failure shows up as a null surface.
        webkit_web_view_get_snapshot(
            WEBKIT_WEB_VIEW(s_program->view()), WEBKIT_SNAPSHOT_REGION_VISIBLE,
            WEBKIT_SNAPSHOT_OPTIONS_NONE, nullptr,
            [](GObject* view, GAsyncResult* result, gpointer data) {
                auto* into = static_cast<Taken*>(data);
                into->surface =
                    webkit_web_view_get_snapshot_finish(WEBKIT_WEB_VIEW(view), result, nullptr);
                into->done = true;
            },
            &taken);
        // Pumps the main loop for up to 30 s. Both a timeout and a null surface throw.
        if (!vurna::gui_test::pump_until([&] { return taken.done; }, std::chrono::seconds(30)) ||
            taken.surface == nullptr)
            throw std::runtime_error("the web view gave no picture");
        // PNGs go to window-artifacts under the current directory. A later run with the same name
        // overwrites the old picture.
        const fs::path folder = fs::current_path() / "window-artifacts";
        fs::create_directories(folder);
        cairo_surface_write_to_png(taken.surface, (folder / (name + ".png")).c_str());
        // The caller owns the surface and must destroy it, as each test does right after using it.
        return taken.surface;
    }

    // The colour of the picture at a point of the page (premultiplied ARGB, opaque here).
    static Rgb pixel(cairo_surface_t* picture, int x, int y) {
        // Flushing makes pending drawing reach the raw buffer before it is read.
        cairo_surface_flush(picture);
        // A row starts at data plus y times the stride, and the stride may be wider than the width
        // times 4.
        const unsigned char* row =
            cairo_image_surface_get_data(picture) + y * cairo_image_surface_get_stride(picture);
        // Each pixel is one native-endian 32-bit word. Red is bits 16–23, green 8–15 and blue 0–7,
        // and alpha is dropped. For example, 0xFF3B82F6 gives (59, 130, 246).
        const auto argb = reinterpret_cast<const std::uint32_t*>(row)[x];
        return {static_cast<int>((argb >> 16) & 0xff), static_cast<int>((argb >> 8) & 0xff),
                static_cast<int>(argb & 0xff)};
    }

    // Shared by all tests and never deleted; it lives until main ends the process.
    static inline Program* s_program = nullptr;
};

TEST_F(FormsWindow, SexoListShowsTheKitRingWhenTabReachesIt) {
    auto& program = *s_program;
    program.load("/pacientes", by_text("button", "Nuevo paciente"));
    program.click(by_text("button", "Nuevo paciente"));
    // From the birth date's last part, Tab goes on to the list.
    program.click("document.querySelector('[role=dialog] [role=group] [aria-label^=año]')");
    // Focus must be on the year part before Tab is sent; otherwise Tab would move on from wherever
    // focus happened to be.
    program.wait_for("document.activeElement?.getAttribute('aria-label')?.startsWith('año')");
    program.keys("Tab");
    // Tab must land on the SELECT, the Sexo list.
    program.wait_for("document.activeElement?.tagName === 'SELECT'");

    // The ring's colour as the theme gives it, and the list's box once its transitions ran.
    const json look = program.eval(R"js(
        const select = document.activeElement;
        await Promise.all(select.getAnimations().map((a) => a.finished));
        const probe = document.createElement('span');
        probe.style.color = `hsl(${getComputedStyle(document.documentElement)
            .getPropertyValue('--ring')})`;
        document.body.append(probe);
        const ring = getComputedStyle(probe).color.match(/\d+/g).map(Number);
        probe.remove();
        const r = select.getBoundingClientRect();
        return { ring, focusVisible: select.matches(':focus-visible'),
                 left: r.left, top: r.top, right: r.right, bottom: r.bottom };
    )js");
    // Tab focus must count as :focus-visible, the state the ring checks below rely on.
    EXPECT_TRUE(look["focusVisible"].get<bool>());

    // The ring is 2 px wide, 2 px off the box: its middle lies 3 px outside each edge.
    const Rgb ring{look["ring"][0], look["ring"][1], look["ring"][2]};
    // The edges are viewport coordinates in CSS pixels. The ring colour came back as the rgb
    // digits a probe span resolved from hsl(--ring).
    const double left = look["left"];
    const double right = look["right"];
    const double top = look["top"];
    const double bottom = look["bottom"];
    // Truncates the centre, e.g. left 100.4 and right 300.6 give 200.
    const int mid_x = static_cast<int>((left + right) / 2);
    const int mid_y = static_cast<int>((top + bottom) / 2);
    // The ring covers pixels 2–3 px outside each edge. With left 100 and right 300, the left ring
    // fills columns 96–97 and the right ring fills 302–303, so the samples are taken at 97 and
    // 302.
    const std::vector<std::tuple<std::string, int, int>> samples = {
        {"left", static_cast<int>(left) - 3, mid_y},
        {"right", static_cast<int>(right) + 2, mid_y},
        {"top", mid_x, static_cast<int>(top) - 3},
        {"bottom", mid_x, static_cast<int>(bottom) + 2},
    };
    // Each channel may differ by up to 24 and still count as the ring colour.
    const auto near = [](const Rgb& a, const Rgb& b) {
        return std::abs(a.r - b.r) <= 24 && std::abs(a.g - b.g) <= 24 && std::abs(a.b - b.b) <= 24;
    };
    // Taken after the eval awaited the list's animations, so the picture shows the settled ring.
    cairo_surface_t* picture = view_picture("sexo-focused");
    // Collects the names of failing sides, so a failure lists which sides lack the ring.
    std::vector<std::string> missing;
    for (const auto& [side, x, y] : samples) {
        if (!near(pixel(picture, x, y), ring))
            missing.push_back(side);
    }
    // Destroyed only after every sample has been read.
    cairo_surface_destroy(picture);
    EXPECT_EQ(missing, std::vector<std::string>{}) << "sides without the ring";
}

TEST_F(FormsWindow, AppointmentDialogHoldsALongNameWithEveryButtonInside) {
    auto& program = *s_program;
    program.load("/agenda", by_text("button", "Nueva cita"));
    program.click(by_text("button", "Nueva cita"));
    // Typing starts only once the search field holds focus; otherwise the keys would go elsewhere.
    program.wait_for("document.querySelector('[role=dialog] input[placeholder^=Buscar]') === "
                     "document.activeElement");
    // A prefix of the stored surname, so the search lists the patient whose option the checks
    // need.
    program.type("fer");
    program.wait_for("document.querySelector('[role=dialog] [role=option]')");
    // Sent without a date: the messages show under the fields.
    program.click(by_text("[role=dialog] button", "Crear cita"));
    // Waits for the validation text so the picture shows the dialog with its messages.
    program.wait_for(by_text("[role=dialog] p", "Selecciona un paciente"));
    // Only the file on disk is kept; the surface is freed at once.
    cairo_surface_destroy(view_picture("appointment-long-name"));

    const json fit = program.eval(R"js(
        const dialog = document.querySelector('[role=dialog]');
        const box = dialog.getBoundingClientRect();
        const inside = [...dialog.querySelectorAll('button')]
            .filter((b) => ['Cancelar', 'Crear cita'].includes(b.textContent.trim()))
            .map((b) => b.getBoundingClientRect())
            .every((r) => r.left >= box.left - 0.5 && r.right <= box.right + 0.5);
        const option = dialog.querySelector('[role=option]');
        return { sideways: dialog.scrollWidth - dialog.clientWidth, width: box.width, inside,
                 cut: option.scrollWidth > option.clientWidth, title: option.title };
    )js");
    // sideways is scrollWidth minus clientWidth, so any positive value means the dialog scrolls
    // sideways.
    EXPECT_LE(fit["sideways"].get<double>(), 0);
    // The dialog's width must stay within 1 px of 448 despite the long name.
    EXPECT_NEAR(fit["width"].get<double>(), 448, 1);
    // Both Cancelar and Crear cita must lie within the dialog's edges, with 0.5 px of slack.
    EXPECT_TRUE(fit["inside"].get<bool>());
    // cut means the option's content is wider than its box, so the name is shortened on screen.
    // The full name is then expected in its title.
    EXPECT_TRUE(fit["cut"].get<bool>());
    EXPECT_EQ(fit["title"], APELLIDO + ", " + NOMBRE);
}

TEST_F(FormsWindow, ChipActionsAreDrawnWholeInsideTheChip) {
    auto& program = *s_program;
    // Waits for the first element matching [role=group][title] in the agenda.
    program.load("/agenda", "document.querySelector('[role=group][title]')");
    // The pointer rests on it so its action buttons show; the Editar wait confirms they did.
    program.point_at("document.querySelector('[role=group][title]')");
    const std::string editar = "document.querySelector('[role=group][title] [aria-label=Editar]')";
    // Uses ?. so the wait stays false, rather than failing, until the Editar button exists.
    program.wait_for(editar + "?.checkVisibility()");
    const json fit = program.eval(R"js(
        const chip = document.querySelector('[role=group][title]');
        const box = chip.getBoundingClientRect();
        const cell = chip.closest('td').getBoundingClientRect();
        // What the cell shows besides the chip (its plus sign), drawn through the chip's ground.
        const others = [...chip.closest('td').querySelectorAll('*')]
            .filter((e) => !chip.contains(e) && !e.contains(chip) && e.checkVisibility())
            .map((e) => e.getBoundingClientRect());
        return [...chip.querySelectorAll('button')].map((button) => {
            const r = button.getBoundingClientRect();
            const icon = button.querySelector('svg').getBoundingClientRect();
            const covered = others.some((o) => o.left < icon.right && o.right > icon.left &&
                                               o.top < icon.bottom && o.bottom > icon.top);
            const corners = [[icon.left + 0.5, icon.top + 0.5], [icon.right - 0.5, icon.top + 0.5],
                             [icon.left + 0.5, icon.bottom - 0.5],
                             [icon.right - 0.5, icon.bottom - 0.5]];
            return {
                action: button.getAttribute('aria-label'),
                inChip: r.left >= box.left - 0.5 && r.right <= box.right + 0.5,
                inCell: r.left >= cell.left - 0.5 && r.right <= cell.right + 0.5,
                shown: !covered &&
                    corners.every(([x, y]) => button.contains(document.elementFromPoint(x, y))),
            };
        });
    )js");
    cairo_surface_destroy(view_picture("chip-actions"));
    // Exactly three action buttons are expected. The dump shows what was found otherwise.
    ASSERT_EQ(fit.size(), 3u) << fit.dump();
    // shown needs no other visible cell element overlapping the icon, and each icon corner, inset
    // 0.5 px, must hit the button itself.
    for (const auto& action : fit) {
        EXPECT_TRUE(action["inChip"].get<bool>()) << action.dump();
        EXPECT_TRUE(action["inCell"].get<bool>()) << action.dump();
        EXPECT_TRUE(action["shown"].get<bool>()) << action.dump();
    }
}

} // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    const int status = RUN_ALL_TESTS();
    // Flushes stdout and calls _exit with the tests' status, so no destructors run and s_program
    // is never torn down.
    vurna::gui_test::exit_leaving_web_view(status);
}
