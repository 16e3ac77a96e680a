#include "records/pacientes.h"

#include "commands/record_commands.h"

namespace vurna::commands {

namespace {

constexpr std::string_view LIST_SQL =
    "SELECT id, nombre, apellido, fecha_nacimiento, sexo, ci, telefono, email, direccion, "
    "ocupacion, contacto_emergencia, telefono_emergencia, activo, created_at, updated_at "
    "FROM pacientes WHERE activo = 1 ORDER BY apellido, nombre LIMIT 200";

constexpr std::string_view SEARCH_SQL =
    "SELECT id, nombre, apellido, fecha_nacimiento, sexo, ci, telefono, email, direccion, "
    "ocupacion, contacto_emergencia, telefono_emergencia, activo, created_at, updated_at "
    "FROM pacientes WHERE activo = 1 AND (apellido LIKE ?1 OR nombre LIKE ?1 OR ci LIKE ?1) "
    "ORDER BY apellido, nombre LIMIT 200";

constexpr std::string_view GET_SQL =
    "SELECT id, nombre, apellido, fecha_nacimiento, sexo, ci, telefono, email, direccion, "
    "ocupacion, contacto_emergencia, telefono_emergencia, activo, created_at, updated_at "
    "FROM pacientes WHERE id = ?";

constexpr std::string_view INSERT_SQL =
    "INSERT INTO pacientes (nombre, apellido, fecha_nacimiento, sexo, ci, telefono, email, "
    "direccion, ocupacion, contacto_emergencia, telefono_emergencia) "
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";

constexpr std::string_view UPDATE_SQL =
    "UPDATE pacientes SET nombre = ?, apellido = ?, fecha_nacimiento = ?, sexo = ?, ci = ?, "
    "telefono = ?, email = ?, direccion = ?, ocupacion = ?, contacto_emergencia = ?, "
    "telefono_emergencia = ?, updated_at = datetime('now') WHERE id = ?";

constexpr std::string_view COUNT_SQL = "SELECT COUNT(*) FROM pacientes WHERE activo = 1";

// The eleven patient fields in declaration order, as creating and updating bind them.
db::Query bind_patient_fields(std::string_view sql, const records::PacienteInput& data) {
    db::Query query = db::make_query(sql);
    query.bind(data.nombre)
        .bind(data.apellido)
        .bind(data.fecha_nacimiento)
        .bind(data.sexo)
        .bind(data.ci)
        .bind(data.telefono)
        .bind(data.email)
        .bind(data.direccion)
        .bind(data.ocupacion)
        .bind(data.contacto_emergencia)
        .bind(data.telefono_emergencia);
    return query;
}

} // namespace

Result<Statement> get_pacientes(const CallArguments& args) {
    auto search = args.optional_text("search");
    if (!search)
        return Failure{std::move(search).error()};
    const std::optional<std::string>& text = search.value();
    // An empty text lists everyone; a text of blanks is a search for blanks.
    if (!text || text->empty())
        return all_rows(db::make_query(LIST_SQL), records::paciente_to_json);
    return all_rows(db::make_query(SEARCH_SQL).bind("%" + *text + "%"), records::paciente_to_json);
}

Result<Statement> get_paciente(const CallArguments& args) {
    auto id = args.integer("id");
    if (!id)
        return Failure{std::move(id).error()};
    return optional_row(db::make_query(GET_SQL).bind(id.value()), records::paciente_to_json);
}

Result<Statement> create_paciente(const CallArguments& args) {
    auto data = args.record("data", records::nuevo_paciente_from_json);
    if (!data)
        return Failure{std::move(data).error()};
    return new_row_id(bind_patient_fields(INSERT_SQL, data.value()));
}

Result<Statement> update_paciente(const CallArguments& args) {
    auto id = args.integer("id");
    if (!id)
        return Failure{std::move(id).error()};
    auto data = args.record("data", records::update_paciente_from_json);
    if (!data)
        return Failure{std::move(data).error()};
    return no_result(bind_patient_fields(UPDATE_SQL, data.value()).bind(id.value()));
}

Result<Statement> get_patient_count(const CallArguments&) {
    return one_integer(db::make_query(COUNT_SQL));
}

} // namespace vurna::commands
