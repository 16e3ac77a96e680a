// The bridge in the real web view: the program's shell with its real plug-ins, router and
// database, serving the fixture page; scripts run in the page as the page's own would.
#include "app.h"
#include "error_output.h"
#include "main_loop.h"
#include "router.h"
#include "shell/app_context.h"
#include "shell/desktop_loop.h"
#include "shell/gtk/window_icon.h"
#include "shell/shell_app.h"

#include <array>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <iostream>
#include <iterator>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>
#include <unistd.h>

namespace vurna::shell {
WebAssetTable fixture_web_assets();
} // namespace vurna::shell

namespace {

using namespace std::chrono_literals;
using nlohmann::json;
namespace fs = std::filesystem;
namespace shell = vurna::shell;
using vurna::gui_test::ErrorOutput;

std::int64_t now_ms() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// A fresh folder under /tmp, removed when the test program ends.
fs::path temp_home(const char* prefix) {
    static std::vector<fs::path> made;
    if (prefix == nullptr) {
        std::error_code ignored;
        for (const auto& folder : made)
            fs::remove_all(folder, ignored);
        return {};
    }
    std::string pattern = std::string("/tmp/") + prefix + "-XXXXXX";
    made.emplace_back(::mkdtemp(pattern.data()));
    return made.back();
}

using vurna::gui_test::pump_until;

// One shell for the whole process, started on first use.
class Program {
public:
    static Program& get() {
        static Program program;
        return program;
    }

    // Runs `body` as an async function in the page; its result as JSON.
    json eval(const std::string& body, std::chrono::milliseconds limit = 15s) {
        auto result = run(body, limit);
        if (!result)
            throw std::runtime_error("script did not finish: " + body);
        if (!result->ok())
            throw std::runtime_error("script failed: " + result->error());
        return json::parse(result->value());
    }

    // `invoke` from the page: {"ok": true, "value": ...} or {"ok": false, "error": ...}.
    json invoke(const std::string& command, const json& args) {
        return eval("try { return {ok: true, value: await window.__VURNA__.invoke(" +
                    json(command).dump() + ", " + args.dump() +
                    ")}; } catch (e) { return {ok: false, error: e}; }");
    }

    // The script's result, or nothing when it did not finish in time.
    std::optional<vurna::Result<std::string>> run(const std::string& body,
                                                  std::chrono::milliseconds limit) {
        return vurna::gui_test::run_in_page(m_app->main_window(), body, limit);
    }

    std::vector<std::string> routed() {
        std::lock_guard lock(m_mutex);
        return m_routed;
    }

    const std::string& key() const { return m_app->invoke_key().text(); }
    std::int64_t setup_finished_ms() const { return m_setup_finished_ms; }
    const fs::path& data_home() const { return m_data_home; }

private:
    Program() {
        // A child run of the storage test works on its parent's folders.
        if (const char* home = std::getenv("VURNA_TEST_HOME")) {
            m_data_home = home;
        } else {
            m_data_home = temp_home("vurna-bridge");
        }
        setenv("XDG_DATA_HOME", (m_data_home / "data").c_str(), 1);
        setenv("XDG_CACHE_HOME", (m_data_home / "cache").c_str(), 1);
        if (!gtk_init_check(nullptr, nullptr))
            throw std::runtime_error("no display");

        auto builder = shell::new_app_builder();
        vurna::add_plugins(builder);
        builder.set_setup_hook([this](shell::AppHandle& app) {
            // A slow start, to show that the page waits for it.
            std::this_thread::sleep_for(600ms);
            vurna::setup_hook(app);
            m_setup_finished_ms = now_ms();
        });
        builder.set_command_router(
            [this](shell::CommandCall call, const shell::ManagedState& state) {
                {
                    std::lock_guard lock(m_mutex);
                    m_routed.push_back(call.name);
                }
                return vurna::dispatch_command(std::move(call), state);
            });
        m_app = std::make_unique<shell::ShellApp>(
            std::move(builder), shell::build_context(shell::fixture_web_assets()));
        m_app->start([] {});
        if (!pump_until(
                [this] {
                    const auto state =
                        run("return document.documentElement.dataset.fixtureLoaded || 'no'", 2s);
                    return state && state->ok() && state->value() == "\"yes\"";
                },
                60s))
            throw std::runtime_error("the page did not load");
    }

    std::unique_ptr<shell::ShellApp> m_app;
    fs::path m_data_home;
    std::int64_t m_setup_finished_ms = 0;
    std::mutex m_mutex;
    std::vector<std::string> m_routed;
};

TEST(Bridge, IsInThePageAndAnswersRealCommands) {
    auto& program = Program::get();
    EXPECT_EQ(program.eval("return typeof window.__VURNA__.invoke"), "function");

    // Answered on the main thread.
    const json path = program.invoke("get_db_path", json::object());
    ASSERT_TRUE(path["ok"]) << path.dump();
    EXPECT_EQ(path["value"], (program.data_home() / "data" / "vurna" / "vurna.db").string());

    // Answered from a worker of the asynchronous run-time, handed back to the main thread.
    const json profile = program.invoke("get_medico_perfil", json::object());
    ASSERT_TRUE(profile["ok"]) << profile.dump();
    EXPECT_TRUE(profile["value"].is_null());
    const json count = program.invoke("get_patient_count", json::object());
    EXPECT_EQ(count["value"], 0);
}

TEST(Bridge, PageWaitsForTheSetupHook) {
    auto& program = Program::get();
    // When the page's document arrived, measured by the page itself.
    const json arrived =
        program.eval("const entry = performance.getEntriesByType('navigation')[0];"
                     "return Math.floor(performance.timeOrigin + entry.responseStart);");
    EXPECT_GE(arrived.get<std::int64_t>(), program.setup_finished_ms());
}

TEST(Bridge, UnknownCommandIsRefusedWithItsName) {
    const json answer = Program::get().invoke("get_nothing", json::object());
    EXPECT_FALSE(answer["ok"]);
    EXPECT_EQ(answer["error"], "Command get_nothing not found");
}

TEST(Bridge, CallWithoutKeyIsRefused) {
    const json answer = Program::get().eval(
        "const r = await fetch('/ipc/get_patient_count', {method: 'POST', body: '{}'});"
        "return [r.status, await r.text()];");
    EXPECT_EQ(answer, json::parse(R"([400, "\"missing invoke key\""])"));
}

TEST(Bridge, CallWithWrongKeyIsNeverAnswered) {
    auto& program = Program::get();
    ErrorOutput errors(temp_home("vurna-stderr") / "stderr.txt");
    program.eval("window.wrongKeyCall = fetch('/ipc/get_citas_hoy', {method: 'POST', body: '{}',"
                 "  headers: {'Vurna-Invoke-Key': '00000000000000000000000000000000'}})"
                 "  .then(() => 'answered', () => 'failed');"
                 "return 0;");
    // The gate has had the call, and says that it dropped it, as it does.
    EXPECT_TRUE(pump_until(
        [&] {
            return errors.text().find("dropped a call of \"get_citas_hoy\"") != std::string::npos;
        },
        30s));
    // A call sent after it has been answered all the way back into the page, so an answer to
    // the dropped call would be there by now.
    EXPECT_EQ(program.invoke("get_patient_count", json::object())["ok"], true);
    const json answer =
        program.eval("return await Promise.race([window.wrongKeyCall,"
                     "  new Promise((done) => setTimeout(() => done('pending')))]);");
    EXPECT_EQ(answer, "pending");
    const auto routed = program.routed();
    EXPECT_EQ(std::count(routed.begin(), routed.end(), "get_citas_hoy"), 0);
}

TEST(Bridge, PlugInOutsideTheGrantsIsRefused) {
    const json answer = Program::get().invoke("plugin:dialog|message", {{"message", "hola"}});
    EXPECT_EQ(answer["error"], "Command plugin:dialog|message not allowed by ACL");
}

TEST(Bridge, FileReadsStayInTheApplicationFolder) {
    auto& program = Program::get();
    const fs::path app_data = program.data_home() / "data" / "com.vurna.medico";
    fs::create_directories(app_data);
    std::ofstream(app_data / "nota.txt") << "ok";
    const json inside =
        program.invoke("plugin:fs|read_file", {{"path", (app_data / "nota.txt").string()}});
    EXPECT_EQ(inside["value"], json::parse("[111, 107]")) << inside.dump();

    const std::string database = (app_data / ".." / "vurna" / "vurna.db").string();
    const json outside = program.invoke("plugin:fs|read_file", {{"path", database}});
    EXPECT_EQ(outside["error"], "forbidden path: " + database);
}

TEST(Bridge, CallFromAnotherOriginNeverReachesTheRouter) {
    auto& program = Program::get();
    // A sandboxed frame has an origin of its own ("null") even though it sits in the page,
    // and it knows the key here.
    const std::string frame_script =
        "<script>fetch('vurna://localhost/ipc/create_paciente', {method: 'POST',"
        " headers: {'Vurna-Invoke-Key': '" +
        program.key() +
        "'},"
        " body: JSON.stringify({data: {nombre: 'X', apellido: 'Y'}})})"
        ".then((r) => parent.postMessage('status ' + r.status, '*'),"
        " (e) => parent.postMessage('failed', '*'));</script>";
    const json answer = program.eval(
        "const frame = document.createElement('iframe');"
        "frame.sandbox = 'allow-scripts';"
        "frame.srcdoc = " +
        json(frame_script).dump() +
        ";"
        "const heard = new Promise((done) => addEventListener('message', (e) => done(e.data)));"
        "document.body.append(frame);"
        "return await heard;");
    EXPECT_EQ(answer, "failed");
    const auto routed = program.routed();
    EXPECT_EQ(std::count(routed.begin(), routed.end(), "create_paciente"), 0);
    EXPECT_EQ(program.invoke("get_patient_count", json::object())["value"], 0);
}

TEST(Bridge, NavigationAwayFromThePageIsRefused) {
    auto& program = Program::get();
    for (const char* address :
         {"https://example.invalid/", "ftp://example.invalid/", "file:///etc/hostname"}) {
        program.eval("location.href = " + json(address).dump() + "; return 0;");
        pump_until([] { return false; }, 800ms);
        EXPECT_EQ(program.eval("return location.href"), "vurna://localhost/") << address;
    }
    // An in-page address is fine.
    program.eval("history.pushState({}, '', '/pacientes/12'); return 0;");
    EXPECT_EQ(program.eval("return location.pathname"), "/pacientes/12");
    program.eval("history.back(); return 0;");
}

TEST(Bridge, ExternalLinksGoToTheOpener) {
    // The calls the page makes are seen through fetch, which the bridge uses.
    const json posted = Program::get().eval(
        "const posted = [];"
        "const answered = [];"
        "const fetchBefore = window.fetch;"
        "window.fetch = (url, init) => { posted.push(String(url));"
        "  const reply = fetchBefore(url, init); answered.push(reply.catch(() => {})); return "
        "reply; "
        "};"
        "const link = (href, target) => { const a = document.createElement('a');"
        "  a.href = href; if (target) a.target = target; a.textContent = href;"
        "  document.body.append(a); return a; };"
        "link('https://example.invalid/a', '_blank').click();"
        "link('mailto:doctor@example.invalid').dispatchEvent("
        "  new MouseEvent('click', {bubbles: true, cancelable: true, ctrlKey: true}));"
        "link('/agenda', '_blank').click();"
        // Every call the clicks made has been answered: none is still on its way.
        "await Promise.all(answered);"
        "window.fetch = fetchBefore;"
        "return [posted, location.href];");
    EXPECT_EQ(posted, json::parse(R"([["/ipc/plugin%3Aopener%7Copen_url",
                                       "/ipc/plugin%3Aopener%7Copen_url"],
                                      "vurna://localhost/"])"));
}

TEST(Bridge, PrintOpensThePrintDialog) {
    auto& program = Program::get();
    // The dialog runs its own loop; a timer inside it finds the dialog and cancels it.
    static bool seen = false;
    g_timeout_add(
        200,
        [](gpointer) -> gboolean {
            GList* windows = gtk_window_list_toplevels();
            for (GList* item = windows; item != nullptr; item = item->next) {
                if (GTK_IS_DIALOG(item->data) &&
                    g_str_equal(G_OBJECT_TYPE_NAME(item->data), "GtkPrintUnixDialog") &&
                    gtk_widget_get_visible(GTK_WIDGET(item->data))) {
                    seen = true;
                    gtk_dialog_response(GTK_DIALOG(item->data), GTK_RESPONSE_CANCEL);
                }
            }
            g_list_free(windows);
            return seen ? G_SOURCE_REMOVE : G_SOURCE_CONTINUE;
        },
        nullptr);
    EXPECT_EQ(program.eval("window.print(); return 'returned';"), "returned");
    EXPECT_TRUE(seen);
}

// What a person does in the save dialog, done by a timer inside the dialog's wait.
struct SaveDialogScript {
    std::string choose; // the path to accept, or empty to cancel
    std::string seen_name;
    std::string seen_filter;
    bool seen = false;
};

// Runs every 200 ms until the dialog has gone: the dialog may refuse an answer until it has
// read its folder, so the answer is repeated while it stays open.
gboolean answer_save_dialog(gpointer data) {
    auto* script = static_cast<SaveDialogScript*>(data);
    bool open = false;
    GList* windows = gtk_window_list_toplevels();
    for (GList* item = windows; item != nullptr; item = item->next) {
        if (!GTK_IS_FILE_CHOOSER_DIALOG(item->data) ||
            !gtk_widget_get_visible(GTK_WIDGET(item->data)))
            continue;
        open = true;
        auto* chooser = GTK_FILE_CHOOSER(item->data);
        if (!script->seen) {
            script->seen = true;
            gchar* name = gtk_file_chooser_get_current_name(chooser);
            script->seen_name = name != nullptr ? name : "";
            g_free(name);
            GtkFileFilter* filter = gtk_file_chooser_get_filter(chooser);
            script->seen_filter = filter != nullptr ? gtk_file_filter_get_name(filter) : "";
        }
        if (script->choose.empty()) {
            gtk_dialog_response(GTK_DIALOG(chooser), GTK_RESPONSE_CANCEL);
        } else {
            const fs::path chosen(script->choose);
            gtk_file_chooser_set_current_folder(chooser, chosen.parent_path().c_str());
            gtk_file_chooser_set_current_name(chooser, chosen.filename().c_str());
            gtk_dialog_response(GTK_DIALOG(chooser), GTK_RESPONSE_ACCEPT);
        }
    }
    g_list_free(windows);
    return script->seen && !open ? G_SOURCE_REMOVE : G_SOURCE_CONTINUE;
}

TEST(Bridge, SaveDialogAnswersTheChosenPathOrNull) {
    auto& program = Program::get();
    const json options = {{"options",
                           {{"defaultPath", "vurna_backup_2026-04-05.db"},
                            {"filters", {{{"name", "Base de datos"}, {"extensions", {"db"}}}}}}}};

    SaveDialogScript accept{(program.data_home() / "copia.db").string(), {}, {}, false};
    g_timeout_add(200, answer_save_dialog, &accept);
    const json chosen = program.invoke("plugin:dialog|save", options);
    EXPECT_TRUE(accept.seen);
    EXPECT_EQ(accept.seen_name, "vurna_backup_2026-04-05.db");
    EXPECT_EQ(accept.seen_filter, "Base de datos");
    EXPECT_EQ(chosen, json({{"ok", true}, {"value", accept.choose}}));

    SaveDialogScript cancel{{}, {}, {}, false};
    g_timeout_add(200, answer_save_dialog, &cancel);
    const json cancelled = program.invoke("plugin:dialog|save", options);
    EXPECT_TRUE(cancel.seen);
    EXPECT_EQ(cancelled, json({{"ok", true}, {"value", nullptr}}));
}

TEST(WindowIcon, IsATealRoundedSquareWithAWhitePulseLine) {
    const auto icon = shell::gtk::window_icon();
    ASSERT_TRUE(icon);
    GdkPixbuf* pixbuf = icon.get();
    ASSERT_EQ(gdk_pixbuf_get_width(pixbuf), 32);
    ASSERT_EQ(gdk_pixbuf_get_height(pixbuf), 32);
    ASSERT_TRUE(gdk_pixbuf_get_has_alpha(pixbuf));
    ASSERT_EQ(gdk_pixbuf_get_n_channels(pixbuf), 4);
    const auto pixel = [pixbuf](int x, int y) {
        const guchar* p =
            gdk_pixbuf_get_pixels(pixbuf) + y * gdk_pixbuf_get_rowstride(pixbuf) + x * 4;
        return std::array<int, 4>{p[0], p[1], p[2], p[3]};
    };
    EXPECT_EQ(pixel(0, 0)[3], 0); // the rounded corner is transparent
    EXPECT_EQ(pixel(5, 5), (std::array<int, 4>{0x2A, 0x9D, 0x8F, 255}));
    EXPECT_EQ(pixel(7, 17), (std::array<int, 4>{255, 255, 255, 255})); // the flat start
    EXPECT_EQ(pixel(7, 24), (std::array<int, 4>{0x2A, 0x9D, 0x8F, 255}));
}

// Runs this test program again, on the folders below `home`, for one step of the storage test,
// and returns what it printed.
std::string run_step(const fs::path& home, const char* step) {
    const std::string command = "VURNA_TEST_HOME='" + home.string() + "' VURNA_TEST_STEP=" + step +
                                " /proc/" + std::to_string(::getpid()) + "/exe";
    FILE* child = ::popen(command.c_str(), "r");
    std::string output;
    char block[256];
    while (child != nullptr && std::fgets(block, sizeof block, child) != nullptr)
        output += block;
    if (child != nullptr)
        ::pclose(child);
    return output;
}

TEST(WebViewData, ThemeOutlivesTheProcess) {
    // The first run stores the theme and ends at once, as closing the window does; the
    // second finds it.
    const fs::path home = temp_home("vurna-storage");
    EXPECT_EQ(run_step(home, "write"), "written\n");
    EXPECT_EQ(run_step(home, "read"), R"("{\"state\":{\"theme\":\"dark\"},\"version\":0}")"
                                      "\n");
}

// One step of the storage test, in a child process.
[[noreturn]] void storage_step(std::string_view step) {
    auto& program = Program::get();
    if (step == "write") {
        program.eval("localStorage.setItem('vurna-theme', "
                     "JSON.stringify({state: {theme: 'dark'}, version: 0})); return 0;");
        std::printf("written\n");
    } else {
        std::printf("%s\n",
                    program.eval("return localStorage.getItem('vurna-theme')").dump().c_str());
    }
    vurna::gui_test::exit_leaving_web_view(0);
}

} // namespace

int main(int argc, char** argv) {
    if (const char* step = std::getenv("VURNA_TEST_STEP"))
        storage_step(step);
    ::testing::InitGoogleTest(&argc, argv);
    const int status = RUN_ALL_TESTS();
    temp_home(nullptr);
    vurna::gui_test::exit_leaving_web_view(status);
}
