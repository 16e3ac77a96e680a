#include "records/consultas.h"

#include "commands/record_commands.h"

namespace vurna::commands {

namespace {

constexpr std::string_view LIST_SQL =
    "SELECT id, paciente_id, fecha, pa_sistolica, pa_diastolica, frecuencia_cardiaca, "
    "temperatura, saturacion_oxigeno, frecuencia_respiratoria, peso, talla, imc, "
    "motivo_consulta, anamnesis, exploracion_fisica, diagnostico, cie10_codigo, tratamiento, "
    "observaciones, proxima_cita, created_at FROM consultas WHERE paciente_id = ? "
    "ORDER BY fecha DESC, created_at DESC";

constexpr std::string_view INSERT_SQL =
    "INSERT INTO consultas (paciente_id, fecha, pa_sistolica, pa_diastolica, "
    "frecuencia_cardiaca, temperatura, saturacion_oxigeno, frecuencia_respiratoria, peso, talla, "
    "imc, motivo_consulta, anamnesis, exploracion_fisica, diagnostico, cie10_codigo, "
    "tratamiento, observaciones, proxima_cita) "
    "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)";

} // namespace

Result<Statement> get_consultas(const CallArguments& args) {
    auto paciente_id = args.integer("pacienteId");
    if (!paciente_id)
        return Failure{std::move(paciente_id).error()};
    return all_rows(db::make_query(LIST_SQL).bind(paciente_id.value()), records::consulta_to_json);
}

Result<Statement> create_consulta(const CallArguments& args) {
    auto read = args.record("data", records::nueva_consulta_from_json);
    if (!read)
        return Failure{std::move(read).error()};
    const records::NuevaConsulta& data = read.value();
    return new_row_id(db::make_query(INSERT_SQL)
                          .bind(data.paciente_id)
                          .bind(data.fecha)
                          .bind(data.pa_sistolica)
                          .bind(data.pa_diastolica)
                          .bind(data.frecuencia_cardiaca)
                          .bind(data.temperatura)
                          .bind(data.saturacion_oxigeno)
                          .bind(data.frecuencia_respiratoria)
                          .bind(data.peso)
                          .bind(data.talla)
                          .bind(data.imc)
                          .bind(data.motivo_consulta)
                          .bind(data.anamnesis)
                          .bind(data.exploracion_fisica)
                          .bind(data.diagnostico)
                          .bind(data.cie10_codigo)
                          .bind(data.tratamiento)
                          .bind(data.observaciones)
                          .bind(data.proxima_cita));
}

} // namespace vurna::commands
