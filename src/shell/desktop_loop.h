#pragma once

#include "result.h"

#include <functional>

// The desktop's event loop, defined by the backend that the build selects (gtk/).
namespace vurna::shell {

// Connects to the display and sets the program's name and icon for the desktop.
Result<void> init_desktop();

// Runs the main thread's event loop; `first_event` runs inside it before anything else.
// Returns once quit_event_loop() was called.
void run_event_loop(std::function<void()> first_event);

void quit_event_loop();

// Runs `task` on the main thread: at once when called there, else queued to the loop.
void run_on_main_thread(std::function<void()> task);

} // namespace vurna::shell
