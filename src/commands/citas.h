/*
 * Declares the appointment record commands; each one only reads its arguments and returns the
 * statement that `run_record_command` runs later.
 */
#pragma once

#include "commands/command_frame.h"

namespace vurna::commands {

// The appointment agenda.
Result<Statement> get_citas(const CallArguments& args);
Result<Statement> get_citas_hoy(const CallArguments& args);
Result<Statement> create_cita(const CallArguments& args);
Result<Statement> update_cita(const CallArguments& args);
Result<Statement> update_cita_estado(const CallArguments& args);

} // namespace vurna::commands
