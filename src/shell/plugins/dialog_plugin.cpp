/*
 * Lets the page open native file dialogs through the "open" and "save" commands, and carries the
 * alert and confirm script into the page. file_dialog_request turns the call's options into a
 * request, returning an error only when options is neither missing, null nor an object. The dialog
 * is shown asynchronously, and the reply is held until the person chooses. reply_json then shapes
 * the result by the request's selection mode: null for nothing, one string for a single choice, an
 * array for multiple.
 */
#include "shell/plugins/dialog_plugin.h"

namespace vurna::shell {

// The script that routes the page's alert and confirm boxes (dialog_boxes.js), compiled in by
// the build.
extern const std::string_view DIALOG_BOXES_SCRIPT;

namespace {

using nlohmann::json;

// Only a real boolean true counts; a missing key or any other type reads as false.
bool flag(const json& options, std::string_view key) {
    const auto found = options.find(key);
    return found != options.end() && found->is_boolean() && found->get<bool>();
}

// A missing or non-string value reads as an empty string.
std::string text(const json& options, std::string_view key) {
    const auto found = options.find(key);
    return found != options.end() && found->is_string() ? found->get<std::string>() : "";
}

std::string reply_json(const FileDialogRequest& request, const std::vector<std::string>& chosen) {
    if (chosen.empty())
        return "null";
    const auto dump = [](const std::string& path) {
        return json(path).dump(-1, ' ', false, json::error_handler_t::replace);
    };
    if (request.selection == Selection::Single)
        return dump(chosen.front());
    std::string list = "[";
    for (const auto& path : chosen)
        list += (list.size() > 1 ? "," : "") + dump(path);
    return list + "]";
}

class DialogPlugin final : public Plugin {
public:
    DialogPlugin() : Plugin("dialog", std::string(DIALOG_BOXES_SCRIPT)) {}

private:
    bool handle_impl(std::string_view command, const json& args, ReplyHandle& reply) override {
        // Returning false tells the caller this plugin does not handle the command.
        if (command != "open" && command != "save")
            return false;
        auto request = file_dialog_request(command, args);
        if (!request) {
            reply.reject(request.error());
            return true;
        }
        // The call waits, unanswered, until the person closes the dialog.
        auto waiting = std::make_shared<ReplyHandle>(std::move(reply));
        // One copy of the request goes to the dialog; the other stays with the callback, so
        // reply_json knows whether to answer with one path or a list.
        FileDialogRequest shown = request.value();
        show_file_dialog(std::move(shown), [waiting, request = std::move(request).value()](
                                               std::vector<std::string> chosen) {
            waiting->resolve(reply_json(request, chosen));
        });
        return true;
    }
};

} // namespace

Result<FileDialogRequest> file_dialog_request(std::string_view command, const json& args) {
    FileDialogRequest request;
    request.mode = command == "save" ? FileDialogMode::Save : FileDialogMode::OpenFile;
    const auto found = args.find("options");
    // Missing or null options give the default request: open one file, or save, with no title,
    // path or filters.
    if (found == args.end() || found->is_null())
        return request;
    const json& options = *found;
    if (!options.is_object())
        return fail("invalid args `options` for command `" + std::string(command) +
                    "`: invalid type: " + options.type_name() + ", expected a map");
    request.title = text(options, "title");
    request.default_path = text(options, "defaultPath");
    // directory and multiple are read only for "open"; a save dialog ignores them.
    if (command == "open") {
        if (flag(options, "directory"))
            request.mode = FileDialogMode::OpenFolder;
        if (flag(options, "multiple"))
            request.selection = Selection::Multiple;
    }
    if (const auto filters = options.find("filters");
        filters != options.end() && filters->is_array()) {
        for (const json& entry : *filters) {
            // Filter entries that are not objects are skipped, as are extensions that are not
            // strings. A filter whose extension list is empty or missing is still kept.
            if (!entry.is_object())
                continue;
            FileFilter filter{text(entry, "name"), {}};
            if (const auto extensions = entry.find("extensions");
                extensions != entry.end() && extensions->is_array()) {
                for (const json& extension : *extensions) {
                    if (extension.is_string())
                        filter.extensions.push_back(extension.get<std::string>());
                }
            }
            request.filters.push_back(std::move(filter));
        }
    }
    return request;
}

std::unique_ptr<Plugin> dialog_plugin() {
    return std::make_unique<DialogPlugin>();
}

} // namespace vurna::shell
