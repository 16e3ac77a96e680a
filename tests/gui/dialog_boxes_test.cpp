// The page's alert and confirm boxes in the real web view: the program's shell with its real
// plug-ins and grants, serving the fixture page.
#include "app.h"
#include "main_loop.h"
#include "shell/app_context.h"
#include "shell/shell_app.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <unistd.h>
#include <vector>
#include <webkit2/webkit2.h>

namespace vurna::shell {
WebAssetTable fixture_web_assets();
} // namespace vurna::shell

namespace {

using namespace std::chrono_literals;
using nlohmann::json;
using vurna::gui_test::pump_until;
using vurna::gui_test::run_in_page;
namespace shell = vurna::shell;

// The web view below `widget`, if any.
WebKitWebView* find_web_view(GtkWidget* widget) {
    if (WEBKIT_IS_WEB_VIEW(widget))
        return WEBKIT_WEB_VIEW(widget);
    if (!GTK_IS_CONTAINER(widget))
        return nullptr;
    WebKitWebView* found = nullptr;
    GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
    for (GList* child = children; child != nullptr && found == nullptr; child = child->next)
        found = find_web_view(GTK_WIDGET(child->data));
    g_list_free(children);
    return found;
}

// The shell in this process, with the program's three plug-ins, and a record of every box the
// web view was asked to show: the record answers for the box, so that none waits for a person.
class Window {
public:
    // `home` stands in for the user's data and cache folders.
    explicit Window(const std::filesystem::path& home) {
        setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
        setenv("XDG_CACHE_HOME", (home / "cache").c_str(), 1);
        if (!gtk_init_check(nullptr, nullptr))
            throw std::runtime_error("no display");
        auto builder = shell::new_app_builder();
        vurna::add_plugins(builder);
        m_app = std::make_unique<shell::ShellApp>(
            std::move(builder), shell::build_context(shell::fixture_web_assets()));
        m_app->start([] {});
        if (!pump_until([this] { return loaded(); }, 60s))
            throw std::runtime_error("the page did not load");

        GList* windows = gtk_window_list_toplevels();
        for (GList* item = windows; item != nullptr && m_view == nullptr; item = item->next)
            m_view = find_web_view(GTK_WIDGET(item->data));
        g_list_free(windows);
        if (m_view == nullptr)
            throw std::runtime_error("no web view in the window");
        g_signal_connect(m_view, "script-dialog", G_CALLBACK(on_script_dialog), &m_boxes);
    }

    // Runs `body` as an async function in the page; its result as JSON.
    json eval(const std::string& body) {
        const auto result = run_in_page(m_app->main_window(), body, 15s);
        if (!result)
            throw std::runtime_error("script did not finish: " + body);
        if (!result->ok())
            throw std::runtime_error("script failed: " + result->error());
        return json::parse(result->value());
    }

    // The messages of the boxes the web view was asked to show.
    const std::vector<std::string>& boxes() const { return m_boxes; }

private:
    static gboolean on_script_dialog(WebKitWebView*, WebKitScriptDialog* dialog, gpointer boxes) {
        static_cast<std::vector<std::string>*>(boxes)->push_back(
            webkit_script_dialog_get_message(dialog));
        return TRUE; // handled: WebKit shows nothing and the page goes on
    }

    bool loaded() {
        const auto state =
            run_in_page(m_app->main_window(),
                        "return document.documentElement.dataset.fixtureLoaded || 'no'", 2s);
        return state && state->ok() && state->value() == "\"yes\"";
    }

    std::unique_ptr<shell::ShellApp> m_app;
    WebKitWebView* m_view = nullptr;
    std::vector<std::string> m_boxes;
};

// Guards against the page's boxes opening WebKit's own dialogs instead of going through the
// dialog plug-in's commands, which the grants refuse.
TEST(DialogBoxes, AlertAndConfirmOpenNoBoxAndAreRefused) {
    std::string home = "/tmp/vurna-boxes-XXXXXX";
    ASSERT_NE(::mkdtemp(home.data()), nullptr);
    Window window(home);
    const struct {
        const char* call;
        const char* refusal;
    } cases[] = {
        {"alert('x')", "Command plugin:dialog|message not allowed by ACL"},
        {"confirm('¿Seguro?')", "Command plugin:dialog|confirm not allowed by ACL"},
    };
    for (const auto& box : cases) {
        const json answer = window.eval(std::string("try { return {answered: await ") + box.call +
                                        "}; } catch (error) { return {refused: error}; }");
        EXPECT_EQ(answer, json({{"refused", box.refusal}})) << box.call;
    }
    EXPECT_EQ(window.boxes(), std::vector<std::string>{});
    std::error_code ignored;
    std::filesystem::remove_all(home, ignored);
}

} // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    const int status = RUN_ALL_TESTS();
    vurna::gui_test::exit_leaving_web_view(status);
}
