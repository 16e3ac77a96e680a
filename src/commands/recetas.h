#pragma once

#include "commands/command_frame.h"

namespace vurna::commands {

// Prescriptions: listed per patient or per consultation, never changed once stored.
Result<Statement> get_recetas(const CallArguments& args);
Result<Statement> get_recetas_consulta(const CallArguments& args);
Result<Statement> create_receta(const CallArguments& args);

} // namespace vurna::commands
