#include "records/citas.h"

#include "commands/record_commands.h"

namespace vurna::commands {

namespace {

constexpr std::string_view RANGE_SQL =
    "SELECT c.id, c.paciente_id, c.fecha_hora, c.motivo, c.estado, c.notas, c.created_at, "
    "p.nombre AS paciente_nombre, p.apellido AS paciente_apellido "
    "FROM citas c JOIN pacientes p ON p.id = c.paciente_id "
    "WHERE c.fecha_hora >= ?1 AND c.fecha_hora < ?2 ORDER BY c.fecha_hora";

// Today is the computer's local date; the stored times are local already.
constexpr std::string_view TODAY_SQL =
    "SELECT c.id, c.paciente_id, c.fecha_hora, c.motivo, c.estado, c.notas, c.created_at, "
    "p.nombre AS paciente_nombre, p.apellido AS paciente_apellido "
    "FROM citas c JOIN pacientes p ON p.id = c.paciente_id "
    "WHERE date(c.fecha_hora) = date('now','localtime') ORDER BY c.fecha_hora";

constexpr std::string_view INSERT_SQL =
    "INSERT INTO citas (paciente_id, fecha_hora, motivo, notas) VALUES (?, ?, ?, ?)";

constexpr std::string_view UPDATE_SQL =
    "UPDATE citas SET paciente_id = ?, fecha_hora = ?, motivo = ?, notas = ? WHERE id = ?";

constexpr std::string_view UPDATE_ESTADO_SQL = "UPDATE citas SET estado = ? WHERE id = ?";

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
    return all_rows(db::make_query(RANGE_SQL).bind(inicio.value()).bind(fin.value()),
                    records::cita_to_json);
}

Result<Statement> get_citas_hoy(const CallArguments&) {
    return all_rows(db::make_query(TODAY_SQL), records::cita_to_json);
}

Result<Statement> create_cita(const CallArguments& args) {
    auto data = args.record("data", records::nueva_cita_from_json);
    if (!data)
        return Failure{std::move(data).error()};
    return new_row_id(bind_cita_fields(INSERT_SQL, data.value()));
}

// Both updates read `id` first and bind it last, in placeholder order.
Result<Statement> update_cita(const CallArguments& args) {
    auto id = args.integer("id");
    if (!id)
        return Failure{std::move(id).error()};
    auto data = args.record("data", records::nueva_cita_from_json);
    if (!data)
        return Failure{std::move(data).error()};
    return no_result(bind_cita_fields(UPDATE_SQL, data.value()).bind(id.value()));
}

Result<Statement> update_cita_estado(const CallArguments& args) {
    auto id = args.integer("id");
    if (!id)
        return Failure{std::move(id).error()};
    auto estado = args.text("estado");
    if (!estado)
        return Failure{std::move(estado).error()};
    return no_result(db::make_query(UPDATE_ESTADO_SQL).bind(estado.value()).bind(id.value()));
}

} // namespace vurna::commands
