#pragma once

#include "commands/command_frame.h"

namespace vurna::commands {

// A patient's medical history, one row per patient.
Result<Statement> get_antecedentes(const CallArguments& args);
Result<Statement> upsert_antecedentes(const CallArguments& args);

} // namespace vurna::commands
