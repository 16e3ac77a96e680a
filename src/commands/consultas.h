#pragma once

#include "commands/command_frame.h"

namespace vurna::commands {

// Consultations: listed per patient, never changed once stored.
Result<Statement> get_consultas(const CallArguments& args);
Result<Statement> create_consulta(const CallArguments& args);

} // namespace vurna::commands
