/*
 * Builds the statements of the consultation commands. The list reads a patient's consultations by
 * `pacienteId`, and the insert reads the `data` record and answers with the new row id.
 */
#include "records/consultas.h"

#include "commands/record_commands.h"
#include "commands/statement_texts.h"

namespace vurna::commands {

Result<Statement> get_consultas(const CallArguments& args) {
    auto paciente_id = args.integer("pacienteId");
    // A missing or non-integer `pacienteId` fails before any query is made, with the argument
    // error text.
    if (!paciente_id)
        return Failure{std::move(paciente_id).error()};
    return all_rows(db::make_query(sql::consultas::LIST).bind(paciente_id.value()),
                    records::consulta_to_json);
}

Result<Statement> create_consulta(const CallArguments& args) {
    auto read = args.record("data", records::nueva_consulta_from_json);
    if (!read)
        return Failure{std::move(read).error()};
    const records::NuevaConsulta& data = read.value();
    // The nineteen binds are positional, so they must keep INSERT's placeholder order. That order
    // runs from patient and date, through vital signs and measurements, to the clinical texts and
    // the next appointment. Reordering them shifts values into other columns.
    return new_row_id(db::make_query(sql::consultas::INSERT)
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
