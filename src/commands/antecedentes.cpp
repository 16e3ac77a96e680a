#include "records/antecedentes.h"

#include "commands/record_commands.h"
#include "commands/statement_texts.h"

namespace vurna::commands {

namespace {

// Bound in place of an absent or null value; a present text, even empty, is bound as sent.
const std::string TABACO_FALLBACK = "no";
const std::string ALCOHOL_FALLBACK = "no";
const std::string ACTIVIDAD_FISICA_FALLBACK = "sedentario";

} // namespace

Result<Statement> get_antecedentes(const CallArguments& args) {
    auto paciente_id = args.integer("pacienteId");
    if (!paciente_id)
        return Failure{std::move(paciente_id).error()};
    return optional_row(db::make_query(sql::antecedentes::GET).bind(paciente_id.value()),
                        records::antecedentes_to_json);
}

Result<Statement> upsert_antecedentes(const CallArguments& args) {
    auto read = args.record("data", records::antecedentes_from_json);
    if (!read)
        return Failure{std::move(read).error()};
    const records::Antecedentes& data = read.value();
    // The input's `id` and `updated_at` are not bound: rows are matched by patient alone.
    return no_result(db::make_query(sql::antecedentes::UPSERT)
                         .bind(data.paciente_id)
                         .bind(data.alergias)
                         .bind(data.enfermedades_cronicas)
                         .bind(data.medicamentos_actuales)
                         .bind(data.cirugias_previas)
                         .bind(data.hospitalizaciones)
                         .bind(data.tabaco.value_or(TABACO_FALLBACK))
                         .bind(data.alcohol.value_or(ALCOHOL_FALLBACK))
                         .bind(data.actividad_fisica.value_or(ACTIVIDAD_FISICA_FALLBACK))
                         .bind(data.antecedentes_familiares));
}

} // namespace vurna::commands
