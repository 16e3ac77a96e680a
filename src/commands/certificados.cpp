/*
 * Builds the statements of the certificate commands. The list reads `pacienteId`, and the insert
 * reads the `data` record and answers with the new row id.
 */
#include "records/certificados.h"

#include "commands/record_commands.h"
#include "commands/statement_texts.h"

namespace vurna::commands {

Result<Statement> get_certificados(const CallArguments& args) {
    auto paciente_id = args.integer("pacienteId");
    if (!paciente_id)
        return Failure{std::move(paciente_id).error()};
    return all_rows(db::make_query(sql::certificados::LIST).bind(paciente_id.value()),
                    records::certificado_to_json);
}

Result<Statement> create_certificado(const CallArguments& args) {
    auto read = args.record("data", records::nuevo_certificado_from_json);
    if (!read)
        return Failure{std::move(read).error()};
    const records::NuevoCertificado& data = read.value();
    // The binds are positional: patient, date, then text, in the insert's placeholder order.
    return new_row_id(db::make_query(sql::certificados::INSERT)
                          .bind(data.paciente_id)
                          .bind(data.fecha)
                          .bind(data.texto_certificado));
}

} // namespace vurna::commands
