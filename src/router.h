#pragma once

#include "shell/command_call.h"
#include "shell/managed_state.h"

namespace vurna {

// Hands one call to the command of its name: `get_db_path` and `backup_db` run and answer
// before this returns; the 22 record commands are started as tasks on the asynchronous
// run-time, which answer later. Returns false, discarding the call, when the name is none of
// the 24; the caller then answers "Command {} not found". Names match whole, byte for byte.
// `state` must outlive every task started.
bool dispatch_command(shell::CommandCall call, const shell::ManagedState& state) noexcept;

} // namespace vurna
