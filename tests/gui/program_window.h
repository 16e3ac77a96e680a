#pragma once

// The real program in a window test: its page, plug-ins, router and database, with a home of its
// own, driven as a person drives it (real pointer clicks and key presses through xdotool), with
// scripts that read back what the page shows.
#include "app.h"
#include "main_loop.h"
#include "router.h"
#include "shell/app_context.h"
#include "shell/shell_app.h"
#include "shell/web_assets.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtk/gtk.h>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <utility>

namespace vurna::gui_test {

// What a command printed on its standard output.
inline std::string output_of(const std::string& command) {
    std::string output;
    FILE* child = ::popen(command.c_str(), "r");
    char block[4096];
    while (child != nullptr && std::fgets(block, sizeof block, child) != nullptr)
        output += block;
    if (child != nullptr)
        ::pclose(child);
    return output;
}

// Whether the file holds a whole PDF, up to its end marker.
inline bool pdf_complete(const std::filesystem::path& pdf) {
    std::ifstream file(pdf, std::ios::binary);
    const std::string content((std::istreambuf_iterator<char>(file)),
                              std::istreambuf_iterator<char>());
    return content.starts_with("%PDF") &&
           content.find("%%EOF", content.size() > 64 ? content.size() - 64 : 0) !=
               std::string::npos;
}

// Runs `command` (an X tool), bounded in time; throws when it fails.
inline void run_x_tool(const std::string& command) {
    const std::string bounded = "timeout 10 " + command;
    if (std::system(bounded.c_str()) != 0)
        throw std::runtime_error("failed: " + bounded);
}

// Clicks the screen point with the real pointer.
inline void click_at(int x, int y) {
    run_x_tool("xdotool mousemove --sync " + std::to_string(x) + " " + std::to_string(y) +
               " click 1");
}

// The centre of a drawn widget on the screen.
inline std::pair<int, int> screen_centre(GtkWidget* widget) {
    GtkAllocation where;
    gtk_widget_get_allocation(widget, &where);
    gint x = 0;
    gint y = 0;
    gdk_window_get_origin(gtk_widget_get_window(widget), &x, &y);
    if (!gtk_widget_get_has_window(widget)) {
        x += where.x;
        y += where.y;
    }
    return {x + where.width / 2, y + where.height / 2};
}

// Finds the element that `selector` matches with exactly `text` as its text, as a script
// expression.
inline std::string by_text(const std::string& selector, const std::string& text) {
    return "[...document.querySelectorAll(" + nlohmann::json(selector).dump() +
           ")].find((e) => e.textContent.trim() === " + nlohmann::json(text).dump() + ")";
}

// A new empty folder to be a program's home; `name` tells in /tmp which test left it.
inline std::filesystem::path fresh_home(const std::string& name) {
    std::string pattern = "/tmp/vurna-" + name + "-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("no temporary folder");
    return pattern;
}

class Program {
public:
    // Starts the program with `home` as its home and its XDG folders below it. The program is
    // never stopped: like the program itself, the tests leave the web view's processes to the
    // exit, so the caller removes the home when it is done with it.
    explicit Program(std::filesystem::path home) : m_home(std::move(home)) {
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

    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    const std::filesystem::path& home() const { return m_home; }

    // The script's answer, parsed; it throws when the script fails or does not finish.
    nlohmann::json eval(const std::string& body) {
        auto result = run_in_page(m_app->main_window(), body, std::chrono::seconds(20));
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

    // Waits until the script's condition holds in the page, within a minute: a machine with every
    // core busy was seen to take more than 15 s to load the page afresh.
    void wait_for(const std::string& condition) {
        const bool held = pump_until(
            [&] {
                const auto result = run_in_page(
                    m_app->main_window(), "return !!(" + condition + ");", std::chrono::seconds(2));
                return result && result->ok() && result->value() == "true";
            },
            std::chrono::seconds(60));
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
        gint left = 0;
        gint top = 0;
        gdk_window_get_origin(gtk_widget_get_window(view()), &left, &top);
        GtkAllocation where;
        gtk_widget_get_allocation(view(), &where);
        return {left + where.x + x, top + where.y + y};
    }

    // Moves the real pointer to the middle of the element that `element` finds.
    void point_at(const std::string& element) {
        const auto [x, y] = centre_of(element);
        run_x_tool("xdotool mousemove --sync " + std::to_string(x) + " " + std::to_string(y));
    }

    // Clicks the middle of the element that `element` finds, with the real pointer.
    void click(const std::string& element) {
        const auto [x, y] = centre_of(element);
        click_at(x, y);
    }

    // Presses keys (xdotool's key names) on the focused window, as a person does.
    void keys(const std::string& names) { run_x_tool("xdotool key --clearmodifiers " + names); }
    void type(const std::string& text) { run_x_tool("xdotool type --delay 40 '" + text + "'"); }

    shell::WebWindow& window() { return m_app->main_window(); }

    static GtkWindow* main_window() {
        GList* windows = gtk_window_list_toplevels();
        GtkWindow* found = nullptr;
        for (GList* item = windows; item != nullptr; item = item->next) {
            if (g_strcmp0(gtk_widget_get_name(GTK_WIDGET(item->data)), "main") == 0)
                found = GTK_WINDOW(item->data);
        }
        g_list_free(windows);
        return found;
    }

    static GtkWidget* view() { return gtk_bin_get_child(GTK_BIN(main_window())); }

private:
    // The screen point at the middle of the element that `element` finds, once it is there,
    // scrolled into sight first.
    std::pair<int, int> centre_of(const std::string& element) {
        wait_for(element);
        const auto point = eval("const e = " + element +
                                "; e.scrollIntoView({block: 'center'});"
                                "const r = e.getBoundingClientRect();"
                                "return [Math.round(r.left + r.width / 2),"
                                " Math.round(r.top + r.height / 2)];");
        return on_screen(point[0].get<int>(), point[1].get<int>());
    }

    std::filesystem::path m_home;
    std::unique_ptr<shell::ShellApp> m_app;
};

} // namespace vurna::gui_test
