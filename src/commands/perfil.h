#pragma once

#include "commands/command_frame.h"

namespace vurna::commands {

// The doctor's profile, the single row 1 of medico_perfil.
Result<Statement> get_medico_perfil(const CallArguments& args);
Result<Statement> upsert_medico_perfil(const CallArguments& args);
Result<Statement> has_medico_perfil(const CallArguments& args);

} // namespace vurna::commands
