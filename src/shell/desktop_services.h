#pragma once

#include "result.h"

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// What the plug-ins ask of the desktop. The backend that the build selects (gtk/) defines
// these; each is called on the main thread.
namespace vurna::shell {

struct FileFilter {
    std::string name;
    std::vector<std::string> extensions; // without the dot
};

enum class FileDialogMode { OpenFile, OpenFolder, Save };
enum class Selection { Single, Multiple };

struct FileDialogRequest {
    FileDialogMode mode = FileDialogMode::OpenFile;
    Selection selection = Selection::Single;
    std::string title;
    std::string default_path; // a folder, a file name, or a folder and file name
    std::vector<FileFilter> filters;
};

// Receives the chosen paths; none when the person cancelled.
using FileDialogDone = std::function<void(std::vector<std::string> chosen)>;

// Shows a native file dialog over the main window and returns at once; `done` runs on the
// main thread when the dialog closes.
void show_file_dialog(FileDialogRequest request, FileDialogDone done);

// Opens an address in the system's default application for it.
Result<void> open_external(std::string_view uri);

// Opens the folder that holds `path` in the system's file manager.
Result<void> reveal_in_folder(const std::filesystem::path& path);

} // namespace vurna::shell
