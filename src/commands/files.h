#pragma once

#include "shell/command_call.h"

namespace vurna::commands {

// The two commands about the database file as a file. Both run on the calling thread and
// answer before they return; neither uses the database pool.

// Answers the database file's path as a JSON string; extra argument keys are ignored.
void get_db_path(shell::CommandCall call) noexcept;

// Reads `destino` and writes a complete copy of the database there, answering null, or the
// argument error, or the operating system's error text.
void backup_db(shell::CommandCall call) noexcept;

} // namespace vurna::commands
