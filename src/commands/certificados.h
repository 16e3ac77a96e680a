#pragma once

#include "commands/command_frame.h"

namespace vurna::commands {

// Medical certificates: listed per patient, never changed once stored.
Result<Statement> get_certificados(const CallArguments& args);
Result<Statement> create_certificado(const CallArguments& args);

} // namespace vurna::commands
