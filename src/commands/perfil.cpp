/*
 * Reads, writes and tests the single doctor profile, each command as one statement over row 1. The
 * upsert binds its ten fields in the column order of the UPSERT text.
 */
#include "records/perfil.h"

#include "commands/record_commands.h"
#include "commands/statement_texts.h"

namespace vurna::commands {

namespace {

// The statement names every column, so the table's default never applies: this does.
const std::string MEMBRETE_TIPO_FALLBACK = "texto";

} // namespace

Result<Statement> get_medico_perfil(const CallArguments&) {
    return optional_row(db::make_query(sql::perfil::GET), records::medico_perfil_to_json);
}

Result<Statement> upsert_medico_perfil(const CallArguments& args) {
    auto read = args.record("data", records::upsert_medico_perfil_from_json);
    if (!read)
        return Failure{std::move(read).error()};
    // The upsert overwrites membrete_tipo on every save, so a save without it resets a stored
    // membrete_tipo to the fallback instead of keeping it.
    const records::UpsertMedicoPerfil& data = read.value();
    return no_result(db::make_query(sql::perfil::UPSERT)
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

// The count of row 1 is 0 or 1, which one_flag turns into the answer.
Result<Statement> has_medico_perfil(const CallArguments&) {
    return one_flag(db::make_query(sql::perfil::COUNT));
}

} // namespace vurna::commands
