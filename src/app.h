#pragma once

#include "shell/app_builder.h"

namespace vurna {

// Assembles the shell (plug-ins, setup hook, command router), builds the application context
// on a thread of its own, and runs the shell. Never returns: the process ends in the event
// loop, or with status 101 when start-up fails.
[[noreturn]] void run();

// Adds the program's three plug-ins to `builder`, in their order: opener, dialog, file access.
void add_plugins(shell::AppBuilder& builder);

// Makes the database ready before the page is served: runs `init_db` to completion on the
// main thread and registers its pool. A failure ends the process with status 101.
void setup_hook(shell::AppHandle& app);

} // namespace vurna
