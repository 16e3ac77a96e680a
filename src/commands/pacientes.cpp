/*
 * Turns each patient command's arguments into one statement for the frame to run. Each command
 * reads its arguments in order and returns the first argument error it meets. Otherwise it pairs a
 * fixed SQL text with a fetch mode: all rows, an optional row, a new id, no result or one integer.
 * Creating and updating share bind_patient_fields, so their field order is kept in one place.
 */
#include "records/pacientes.h"

#include "commands/record_commands.h"
#include "commands/statement_texts.h"

namespace vurna::commands {

namespace {

// The eleven patient fields in declaration order, as creating and updating bind them.
db::Query bind_patient_fields(std::string_view sql, const records::PacienteInput& data) {
    db::Query query = db::make_query(sql);
    // These binds fill the first eleven placeholders; reordering them without changing INSERT and
    // UPDATE would store each field in the wrong column.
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
        return all_rows(db::make_query(sql::pacientes::LIST), records::paciente_to_json);
    // The text is wrapped for LIKE: "gar" becomes "%gar%" and matches any surname, first name or
    // ci containing it. A % or _ in the text also acts as a wildcard.
    return all_rows(db::make_query(sql::pacientes::SEARCH).bind("%" + *text + "%"),
                    records::paciente_to_json);
}

Result<Statement> get_paciente(const CallArguments& args) {
    auto id = args.integer("id");
    if (!id)
        return Failure{std::move(id).error()};
    return optional_row(db::make_query(sql::pacientes::GET).bind(id.value()),
                        records::paciente_to_json);
}

Result<Statement> create_paciente(const CallArguments& args) {
    auto data = args.record("data", records::nuevo_paciente_from_json);
    if (!data)
        return Failure{std::move(data).error()};
    return new_row_id(bind_patient_fields(sql::pacientes::INSERT, data.value()));
}

Result<Statement> update_paciente(const CallArguments& args) {
    auto id = args.integer("id");
    if (!id)
        return Failure{std::move(id).error()};
    auto data = args.record("data", records::update_paciente_from_json);
    if (!data)
        return Failure{std::move(data).error()};
    // The id is bound after the eleven fields because it fills the twelfth placeholder, the WHERE
    // id = ?.
    return no_result(bind_patient_fields(sql::pacientes::UPDATE, data.value()).bind(id.value()));
}

Result<Statement> get_patient_count(const CallArguments&) {
    return one_integer(db::make_query(sql::pacientes::COUNT));
}

} // namespace vurna::commands
