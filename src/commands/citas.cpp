/*
 * Builds the statements of the appointment commands: a date-range list, today's list, an insert, a
 * full update and a state update. Inserts and updates share `bind_cita_fields`, so the four
 * appointment fields take the first placeholders, and `update_cita` adds `id` after them. No
 * command runs SQL itself; each returns a Statement for `run_record_command`.
 */
#include "records/citas.h"

#include "commands/record_commands.h"
#include "commands/statement_texts.h"

namespace vurna::commands {

namespace {

// The four fields of an appointment in declaration order.
db::Query bind_cita_fields(std::string_view sql, const records::NuevaCita& data) {
    db::Query query = db::make_query(sql);
    query.bind(data.paciente_id).bind(data.fecha_hora).bind(data.motivo).bind(data.notas);
    return query;
}

} // namespace

Result<Statement> get_citas(const CallArguments& args) {
    auto inicio = args.text("fechaInicio");
    if (!inicio)
        return Failure{std::move(inicio).error()};
    auto fin = args.text("fechaFin");
    if (!fin)
        return Failure{std::move(fin).error()};
    // Both bounds are bound as the texts sent, start before end, in the placeholder order of
    // RANGE.
    return all_rows(db::make_query(sql::citas::RANGE).bind(inicio.value()).bind(fin.value()),
                    records::cita_to_json);
}

Result<Statement> get_citas_hoy(const CallArguments&) {
    // The arguments are ignored, and nothing is bound.
    return all_rows(db::make_query(sql::citas::TODAY), records::cita_to_json);
}

Result<Statement> create_cita(const CallArguments& args) {
    auto data = args.record("data", records::nueva_cita_from_json);
    if (!data)
        return Failure{std::move(data).error()};
    return new_row_id(bind_cita_fields(sql::citas::INSERT, data.value()));
}

// Both updates read `id` first and bind it last, in placeholder order.
Result<Statement> update_cita(const CallArguments& args) {
    // A missing or non-integer `id` is reported before `data` is read, so only the first argument
    // error reaches the page.
    auto id = args.integer("id");
    if (!id)
        return Failure{std::move(id).error()};
    auto data = args.record("data", records::nueva_cita_from_json);
    if (!data)
        return Failure{std::move(data).error()};
    return no_result(bind_cita_fields(sql::citas::UPDATE, data.value()).bind(id.value()));
}

Result<Statement> update_cita_estado(const CallArguments& args) {
    auto id = args.integer("id");
    if (!id)
        return Failure{std::move(id).error()};
    auto estado = args.text("estado");
    if (!estado)
        return Failure{std::move(estado).error()};
    return no_result(
        db::make_query(sql::citas::UPDATE_ESTADO).bind(estado.value()).bind(id.value()));
}

} // namespace vurna::commands
