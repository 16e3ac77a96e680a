#include "records/antecedentes.h"

#include "commands/record_commands.h"

namespace vurna::commands {

namespace {

constexpr std::string_view GET_SQL =
    "SELECT id, paciente_id, alergias, enfermedades_cronicas, medicamentos_actuales, "
    "cirugias_previas, hospitalizaciones, tabaco, alcohol, actividad_fisica, "
    "antecedentes_familiares, updated_at FROM antecedentes WHERE paciente_id = ?";

constexpr std::string_view UPSERT_SQL =
    "INSERT INTO antecedentes (paciente_id, alergias, enfermedades_cronicas, "
    "medicamentos_actuales, cirugias_previas, hospitalizaciones, tabaco, alcohol, "
    "actividad_fisica, antecedentes_familiares, updated_at) "
    "VALUES (?,?,?,?,?,?,?,?,?,?,datetime('now')) "
    "ON CONFLICT(paciente_id) DO UPDATE SET alergias = excluded.alergias, "
    "enfermedades_cronicas = excluded.enfermedades_cronicas, "
    "medicamentos_actuales = excluded.medicamentos_actuales, "
    "cirugias_previas = excluded.cirugias_previas, "
    "hospitalizaciones = excluded.hospitalizaciones, tabaco = excluded.tabaco, "
    "alcohol = excluded.alcohol, actividad_fisica = excluded.actividad_fisica, "
    "antecedentes_familiares = excluded.antecedentes_familiares, updated_at = datetime('now')";

// Bound in place of an absent or null value; a present text, even empty, is bound as sent.
const std::string TABACO_FALLBACK = "no";
const std::string ALCOHOL_FALLBACK = "no";
const std::string ACTIVIDAD_FISICA_FALLBACK = "sedentario";

} // namespace

Result<Statement> get_antecedentes(const CallArguments& args) {
    auto paciente_id = args.integer("pacienteId");
    if (!paciente_id)
        return Failure{std::move(paciente_id).error()};
    return optional_row(db::make_query(GET_SQL).bind(paciente_id.value()),
                        records::antecedentes_to_json);
}

Result<Statement> upsert_antecedentes(const CallArguments& args) {
    auto read = args.record("data", records::antecedentes_from_json);
    if (!read)
        return Failure{std::move(read).error()};
    const records::Antecedentes& data = read.value();
    // The input's `id` and `updated_at` are not bound: rows are matched by patient alone.
    return no_result(db::make_query(UPSERT_SQL)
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
