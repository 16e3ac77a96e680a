/*
 * Builds the prescription statements: two listings that differ in the id they filter on and in
 * their ordering, and one insert that returns the new row's id.
 */
#include "records/recetas.h"

#include "commands/record_commands.h"
#include "commands/statement_texts.h"

namespace vurna::commands {

Result<Statement> get_recetas(const CallArguments& args) {
    auto paciente_id = args.integer("pacienteId");
    if (!paciente_id)
        return Failure{std::move(paciente_id).error()};
    // A patient's prescriptions come newest fecha first.
    return all_rows(db::make_query(sql::recetas::BY_PATIENT).bind(paciente_id.value()),
                    records::receta_to_json);
}

Result<Statement> get_recetas_consulta(const CallArguments& args) {
    auto consulta_id = args.integer("consultaId");
    if (!consulta_id)
        return Failure{std::move(consulta_id).error()};
    // Within one consultation fecha plays no part in the order; the most recently created come
    // first.
    return all_rows(db::make_query(sql::recetas::BY_CONSULTATION).bind(consulta_id.value()),
                    records::receta_to_json);
}

Result<Statement> create_receta(const CallArguments& args) {
    auto read = args.record("data", records::nueva_receta_from_json);
    if (!read)
        return Failure{std::move(read).error()};
    // The five binds follow the INSERT column order, with consulta_id first.
    const records::NuevaReceta& data = read.value();
    // `medicamentos` is stored exactly as the page wrote it; nothing parses it here.
    return new_row_id(db::make_query(sql::recetas::INSERT)
                          .bind(data.consulta_id)
                          .bind(data.paciente_id)
                          .bind(data.fecha)
                          .bind(data.medicamentos)
                          .bind(data.indicaciones_generales));
}

} // namespace vurna::commands
