#pragma once

#include "commands/command_frame.h"

namespace vurna::commands {

// The patient register: each reads its arguments and makes its one statement.
Result<Statement> get_pacientes(const CallArguments& args);
Result<Statement> get_paciente(const CallArguments& args);
Result<Statement> create_paciente(const CallArguments& args);
Result<Statement> update_paciente(const CallArguments& args);
Result<Statement> get_patient_count(const CallArguments& args);

} // namespace vurna::commands
