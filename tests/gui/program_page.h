#pragma once

// The program with its real page, plug-ins, router and database, in a home of its own, for window
// tests that act in the page as a person does: real pointer clicks and key presses (xdotool), and
// scripts that read back what the page shows.
#include "app.h"
#include "main_loop.h"
#include "router.h"
#include "shell/app_context.h"
#include "shell/shell_app.h"
#include "shell/web_assets.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <gtk/gtk.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

namespace vurna::gui_test {

class ProgramPage {
public:
    ProgramPage() {
        using namespace std::chrono_literals;
        std::string pattern = "/tmp/vurna-window-XXXXXX";
        m_home = ::mkdtemp(pattern.data());
        setenv("HOME", m_home.c_str(), 1);
        setenv("XDG_DATA_HOME", (m_home / "data").c_str(), 1);
        setenv("XDG_CACHE_HOME", (m_home / "cache").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (m_home / "config").c_str(), 1);
        if (!gtk_init_check(nullptr, nullptr))
            throw std::runtime_error("no display");
        auto builder = shell::new_app_builder();
        add_plugins(builder);
        builder.set_setup_hook(setup_hook).set_command_router(dispatch_command);
        m_app = std::make_unique<shell::ShellApp>(
            std::move(builder), shell::build_context(shell::embedded_web_assets()));
        m_app->start([] {});
        gtk_window_move(main_window(), 0, 0);
        wait_for("window.__VURNA__ && document.readyState === 'complete'");
    }

    ProgramPage(const ProgramPage&) = delete;
    ProgramPage& operator=(const ProgramPage&) = delete;

    // The program's home, to remove when the test ends; the program itself is left to the exit,
    // as the program leaves its web view's processes.
    const std::filesystem::path& home() const { return m_home; }

    // The script's answer, parsed; it throws when the script fails or does not finish.
    nlohmann::json eval(const std::string& body) {
        using namespace std::chrono_literals;
        auto result = run_in_page(m_app->main_window(), body, 20s);
        if (!result)
            throw std::runtime_error("script did not finish: " + body);
        if (!result->ok())
            throw std::runtime_error("script failed: " + result->error());
        return nlohmann::json::parse(result->value());
    }

    nlohmann::json invoke(const std::string& command, const nlohmann::json& args) {
        return eval("return await window.__VURNA__.invoke(" + nlohmann::json(command).dump() +
                    ", " + args.dump() + ");");
    }

    // Waits until the script's condition holds in the page.
    void wait_for(const std::string& condition) {
        using namespace std::chrono_literals;
        const bool held = pump_until([&] {
            const auto result =
                run_in_page(m_app->main_window(), "return !!(" + condition + ");", 2s);
            return result && result->ok() && result->value() == "true";
        });
        if (!held)
            throw std::runtime_error("the page never showed: " + condition);
    }

    // Loads the page afresh at `path`, so that it reads the records stored meanwhile, and waits
    // until `ready` holds there.
    void load(const std::string& path, const std::string& ready) {
        eval("setTimeout(() => location.assign(" + nlohmann::json(path).dump() +
             "), 0); return 0;");
        wait_for("location.pathname === " + nlohmann::json(path).dump() + " && (" + ready + ")");
    }

    // The screen position of a point of the page, in CSS pixels from the view's top left.
    std::pair<int, int> on_screen(int x, int y) const {
        GtkWidget* view = gtk_bin_get_child(GTK_BIN(main_window()));
        gint left = 0;
        gint top = 0;
        gdk_window_get_origin(gtk_widget_get_window(view), &left, &top);
        GtkAllocation where;
        gtk_widget_get_allocation(view, &where);
        return {left + where.x + x, top + where.y + y};
    }

    // Moves the real pointer to the middle of the element that `element` finds.
    void point_at(const std::string& element) {
        wait_for(element);
        const auto point = eval("const e = " + element +
                                "; e.scrollIntoView({block: 'center'});"
                                "const r = e.getBoundingClientRect();"
                                "return [Math.round(r.left + r.width / 2),"
                                " Math.round(r.top + r.height / 2)];");
        const auto [x, y] = on_screen(point[0].get<int>(), point[1].get<int>());
        xdotool("mousemove --sync " + std::to_string(x) + " " + std::to_string(y));
    }

    // Clicks the middle of the element that `element` finds, with the real pointer.
    void click(const std::string& element) {
        point_at(element);
        xdotool("click 1");
    }

    // Presses keys (xdotool's key names) on the focused window, as a person does.
    void keys(const std::string& names) { xdotool("key --clearmodifiers " + names); }
    void type(const std::string& text) { xdotool("type --delay 40 '" + text + "'"); }

    GtkWindow* main_window() const {
        GList* windows = gtk_window_list_toplevels();
        GtkWindow* found = nullptr;
        for (GList* item = windows; item != nullptr; item = item->next) {
            if (g_strcmp0(gtk_widget_get_name(GTK_WIDGET(item->data)), "main") == 0)
                found = GTK_WINDOW(item->data);
        }
        g_list_free(windows);
        return found;
    }

    GtkWidget* view() const { return gtk_bin_get_child(GTK_BIN(main_window())); }

private:
    static void xdotool(const std::string& arguments) {
        const std::string command = "timeout 10 xdotool " + arguments;
        if (std::system(command.c_str()) != 0)
            throw std::runtime_error("failed: " + command);
    }

    std::unique_ptr<shell::ShellApp> m_app;
    std::filesystem::path m_home;
};

} // namespace vurna::gui_test
