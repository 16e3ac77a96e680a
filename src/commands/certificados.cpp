#include "records/certificados.h"

#include "commands/record_commands.h"

namespace vurna::commands {

namespace {

constexpr std::string_view LIST_SQL =
    "SELECT id, paciente_id, fecha, texto_certificado, created_at FROM certificados "
    "WHERE paciente_id = ? ORDER BY fecha DESC, created_at DESC";

constexpr std::string_view INSERT_SQL =
    "INSERT INTO certificados (paciente_id, fecha, texto_certificado) VALUES (?, ?, ?)";

} // namespace

Result<Statement> get_certificados(const CallArguments& args) {
    auto paciente_id = args.integer("pacienteId");
    if (!paciente_id)
        return Failure{std::move(paciente_id).error()};
    return all_rows(db::make_query(LIST_SQL).bind(paciente_id.value()),
                    records::certificado_to_json);
}

Result<Statement> create_certificado(const CallArguments& args) {
    auto read = args.record("data", records::nuevo_certificado_from_json);
    if (!read)
        return Failure{std::move(read).error()};
    const records::NuevoCertificado& data = read.value();
    return new_row_id(db::make_query(INSERT_SQL)
                          .bind(data.paciente_id)
                          .bind(data.fecha)
                          .bind(data.texto_certificado));
}

} // namespace vurna::commands
