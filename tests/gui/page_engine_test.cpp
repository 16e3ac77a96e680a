// The page's engine, WebKit's web process, ended from outside as a crash or the system's memory
// killer ends it: the window loads the page again and tells the doctor, and the records and
// printing go on; an engine that keeps ending is not started again and again.
#include "error_output.h"
#include "print_dialog_person.h"
#include "printed_sheet.h"

#include <csignal>
#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <sys/types.h>
#include <unistd.h>
#include <webkit2/webkit2.h>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace vurna::gui_test;

// The live web processes that this program started (WebKit names them so; the kernel keeps 15
// characters of a name).
std::set<pid_t> web_processes() {
    std::set<pid_t> found;
    const std::string parent = std::to_string(::getpid());
    for (const auto& entry : fs::directory_iterator("/proc")) {
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        if (!std::getline(stat, line))
            continue;
        // "pid (name) state ppid ...": the name may hold spaces, so it is read up to its last ')'.
        const auto open = line.find('(');
        const auto close = line.rfind(')');
        if (open == std::string::npos || close == std::string::npos)
            continue;
        std::istringstream rest(line.substr(close + 1));
        std::string state;
        std::string ppid;
        rest >> state >> ppid;
        if (line.substr(open + 1, close - open - 1) == "WebKitWebProces" && ppid == parent &&
            state != "Z")
            found.insert(static_cast<pid_t>(std::stol(line.substr(0, open))));
    }
    return found;
}

// Ends every web process of the program as the system ends one that crashed or ran out of memory,
// once one has started that was not ended before; answers how many it ended.
std::size_t kill_web_processes(std::set<pid_t>& killed) {
    std::set<pid_t> fresh;
    const bool started = pump_until(
        [&] {
            fresh.clear();
            for (const pid_t pid : web_processes())
                if (killed.count(pid) == 0)
                    fresh.insert(pid);
            return !fresh.empty();
        },
        60s);
    if (!started)
        throw std::runtime_error("no web process started");
    for (const pid_t pid : fresh) {
        ::kill(pid, SIGKILL);
        killed.insert(pid);
    }
    return fresh.size();
}

// The lines of `text` that hold `part`.
std::vector<std::string> lines_with(const std::string& text, const std::string& part) {
    std::vector<std::string> found;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        if (line.find(part) != std::string::npos)
            found.push_back(line);
    return found;
}

constexpr const char* ENDED = "vurna: the page's web process ended (it crashed or was killed); ";

// The program's message about its page, once it shows `heading`: its heading and detail.
std::pair<std::string, std::string> message_shown(const std::string& heading) {
    GtkWidget* message = nullptr;
    const auto heading_of = [](GtkWidget* dialog) {
        gchar* text = nullptr;
        g_object_get(dialog, "text", &text, nullptr);
        std::string read = text != nullptr ? text : "";
        g_free(text);
        return read;
    };
    if (!pump_until(
            [&] {
                message = shown_window(GTK_TYPE_MESSAGE_DIALOG);
                return message != nullptr && heading_of(message) == heading;
            },
            60s))
        throw std::runtime_error("no message " + heading);
    gchar* detail = nullptr;
    g_object_get(message, "secondary-text", &detail, nullptr);
    std::pair<std::string, std::string> shown{heading_of(message), detail != nullptr ? detail : ""};
    g_free(detail);
    return shown;
}

// Clicks "Cerrar" on the message, again after a while if the click came while the window
// manager still placed the message.
void close_message() {
    auto next_click = std::chrono::steady_clock::now();
    const bool closed = pump_until(
        [&] {
            GtkWidget* message = shown_window(GTK_TYPE_MESSAGE_DIALOG);
            if (message == nullptr)
                return true;
            if (std::chrono::steady_clock::now() >= next_click) {
                click(button(message, "Cerrar"));
                next_click = std::chrono::steady_clock::now() + 3s;
            }
            return false;
        },
        30s);
    if (!closed)
        throw std::runtime_error("the message stayed open");
}

// Prints the prescription to a file through the dialog and answers the file's text.
std::string prescription_printed(Program& program) {
    std::string pdf;
    print_prescription(program, {choose_print_to_file(), press("_Print", &pdf)});
    if (!pump_until([&] { return pdf_complete(pdf); }, 60s))
        throw std::runtime_error("no PDF at " + pdf);
    std::string text;
    for (const PrintedPage& page : printed_pages(pdf))
        text += page.text();
    return text;
}

TEST(PageEngine, EndedFromOutsideTheWindowLoadsThePageAgainWithTheStoredRecords) {
    const fs::path home = fresh_home("page-engine");
    const ErrorOutput errors(home / "stderr.txt");
    fs::current_path(home);
    Program program(home);
    const auto paciente = store_records(program);
    open_patient(program, paciente);

    std::set<pid_t> killed;
    ASSERT_EQ(kill_web_processes(killed), 1u);

    const auto [heading, detail] = message_shown("La página se volvió a abrir");
    EXPECT_EQ(detail,
              "La página se detuvo y tuvo que volver a abrirse. Todo lo guardado se "
              "conserva; lo que estaba escribiendo en un formulario sin guardar se perdió.");
    EXPECT_EQ(lines_with(errors.text(), "vurna:"),
              std::vector<std::string>{std::string(ENDED) + "the page is loaded again"});
    close_message();

    // The page is back where it was, with the patient stored before.
    program.wait_for("location.pathname === '/pacientes/" + std::to_string(paciente) +
                     "' && document.body.innerText.includes('Mamani')");
    EXPECT_EQ(web_processes().size(), 1u);
    // The list of patients shows the stored one, and the prescription still prints whole.
    program.load("/pacientes", "document.body.innerText.includes('Mamani')");
    open_patient(program, paciente);
    const std::string printed = prescription_printed(program);
    EXPECT_NE(printed.find("Amoxicilina"), std::string::npos) << printed;
    EXPECT_NE(printed.find("Mamani"), std::string::npos) << printed;

    std::error_code ignored;
    fs::remove_all(home, ignored);
}

TEST(PageEngine, EndingAgainAndAgainStopsTheReloadsWithAMessageToRestart) {
    const fs::path home = fresh_home("page-engine-again");
    const ErrorOutput errors(home / "stderr.txt");
    Program program(home);

    // Three ends within a minute: each new engine is ended as soon as it runs the page's scripts.
    // (WebKit ends the whole program when an engine is ended before it has told its number.)
    std::set<pid_t> killed;
    for (std::size_t end = 1; end <= 3; ++end) {
        program.wait_for("true");
        ASSERT_EQ(kill_web_processes(killed), 1u);
        ASSERT_TRUE(pump_until([&] { return lines_with(errors.text(), ENDED).size() == end; }, 60s))
            << "end " << end << " was not reported";
    }
    const auto [heading, detail] = message_shown("Vurna debe reiniciarse");
    EXPECT_EQ(detail, "La página se detuvo varias veces seguidas y no se volverá a abrir. Cierre "
                      "Vurna y vuelva a abrirlo. Todo lo guardado se conserva.");
    EXPECT_EQ(lines_with(errors.text(), ENDED),
              (std::vector<std::string>{
                  std::string(ENDED) + "the page is loaded again",
                  std::string(ENDED) + "the page is loaded again",
                  std::string(ENDED) +
                      "it ended too often to load the page again: restart the program"}));

    // Nothing loads the page again: once the last engine is gone, none is started, the view
    // loads nothing, and the message is the only one.
    ASSERT_TRUE(pump_until(
        [&] {
            for (const pid_t pid : killed)
                if (fs::exists("/proc/" + std::to_string(pid)))
                    return false;
            return true;
        },
        30s));
    EXPECT_EQ(web_processes(), std::set<pid_t>{});
    EXPECT_FALSE(webkit_web_view_is_loading(WEBKIT_WEB_VIEW(Program::view())));
    int messages = 0;
    GList* windows = gtk_window_list_toplevels();
    for (GList* item = windows; item != nullptr; item = item->next)
        messages += GTK_IS_MESSAGE_DIALOG(item->data) ? 1 : 0;
    g_list_free(windows);
    EXPECT_EQ(messages, 1);

    close_message();
    EXPECT_TRUE(gtk_widget_get_visible(GTK_WIDGET(Program::main_window())));

    std::error_code ignored;
    fs::remove_all(home, ignored);
}

} // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    vurna::gui_test::exit_leaving_web_view(RUN_ALL_TESTS());
}
