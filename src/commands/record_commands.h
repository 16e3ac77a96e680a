#pragma once

#include "commands/command_frame.h"

namespace vurna::commands {

// The 22 record commands. Each reads its arguments in its own order and makes its one fixed
// statement with its fetch mode, or gives the first argument error; the frame runs it.

// The patient register (pacientes.cpp).
Result<Statement> get_pacientes(const CallArguments& args);
Result<Statement> get_paciente(const CallArguments& args);
Result<Statement> create_paciente(const CallArguments& args);
Result<Statement> update_paciente(const CallArguments& args);
Result<Statement> get_patient_count(const CallArguments& args);

// A patient's medical history, one row per patient (antecedentes.cpp).
Result<Statement> get_antecedentes(const CallArguments& args);
Result<Statement> upsert_antecedentes(const CallArguments& args);

// The doctor's profile, the single row 1 of medico_perfil (perfil.cpp).
Result<Statement> get_medico_perfil(const CallArguments& args);
Result<Statement> upsert_medico_perfil(const CallArguments& args);
Result<Statement> has_medico_perfil(const CallArguments& args);

// Consultations, prescriptions and certificates: never changed once stored (consultas.cpp,
// recetas.cpp, certificados.cpp).
Result<Statement> get_consultas(const CallArguments& args);
Result<Statement> create_consulta(const CallArguments& args);
Result<Statement> get_recetas(const CallArguments& args);
Result<Statement> get_recetas_consulta(const CallArguments& args);
Result<Statement> create_receta(const CallArguments& args);
Result<Statement> get_certificados(const CallArguments& args);
Result<Statement> create_certificado(const CallArguments& args);

// The appointment agenda (citas.cpp).
Result<Statement> get_citas(const CallArguments& args);
Result<Statement> get_citas_hoy(const CallArguments& args);
Result<Statement> create_cita(const CallArguments& args);
Result<Statement> update_cita(const CallArguments& args);
Result<Statement> update_cita_estado(const CallArguments& args);

} // namespace vurna::commands
