#include "records/perfil.h"

#include "commands/record_commands.h"

namespace vurna::commands {

namespace {

constexpr std::string_view GET_SQL =
    "SELECT id, nombre, apellido, especialidad, matricula_ministerio_salud, telefono, email, "
    "direccion_consultorio, ciudad, membrete_tipo, membrete_imagen_path, created_at, updated_at "
    "FROM medico_perfil WHERE id = 1";

constexpr std::string_view UPSERT_SQL =
    "INSERT INTO medico_perfil (id, nombre, apellido, especialidad, matricula_ministerio_salud, "
    "telefono, email, direccion_consultorio, ciudad, membrete_tipo, membrete_imagen_path, "
    "updated_at) VALUES (1,?,?,?,?,?,?,?,?,?,?,datetime('now')) "
    "ON CONFLICT(id) DO UPDATE SET nombre = excluded.nombre, apellido = excluded.apellido, "
    "especialidad = excluded.especialidad, "
    "matricula_ministerio_salud = excluded.matricula_ministerio_salud, "
    "telefono = excluded.telefono, email = excluded.email, "
    "direccion_consultorio = excluded.direccion_consultorio, ciudad = excluded.ciudad, "
    "membrete_tipo = excluded.membrete_tipo, "
    "membrete_imagen_path = excluded.membrete_imagen_path, updated_at = datetime('now')";

constexpr std::string_view COUNT_SQL = "SELECT COUNT(*) FROM medico_perfil WHERE id = 1";

// The statement names every column, so the table's default never applies: this does.
const std::string MEMBRETE_TIPO_FALLBACK = "texto";

} // namespace

Result<Statement> get_medico_perfil(const CallArguments&) {
    return optional_row(db::make_query(GET_SQL), records::medico_perfil_to_json);
}

Result<Statement> upsert_medico_perfil(const CallArguments& args) {
    auto read = args.record("data", records::upsert_medico_perfil_from_json);
    if (!read)
        return Failure{std::move(read).error()};
    const records::UpsertMedicoPerfil& data = read.value();
    return no_result(db::make_query(UPSERT_SQL)
                         .bind(data.nombre)
                         .bind(data.apellido)
                         .bind(data.especialidad)
                         .bind(data.matricula_ministerio_salud)
                         .bind(data.telefono)
                         .bind(data.email)
                         .bind(data.direccion_consultorio)
                         .bind(data.ciudad)
                         .bind(data.membrete_tipo.value_or(MEMBRETE_TIPO_FALLBACK))
                         .bind(data.membrete_imagen_path));
}

Result<Statement> has_medico_perfil(const CallArguments&) {
    return one_flag(db::make_query(COUNT_SQL));
}

} // namespace vurna::commands
