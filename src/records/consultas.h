/*
 * Declares the input of a new consultation, with its vital signs, measurements and clinical texts,
 * its JSON readers and field lookup, and the writer of a stored consultation row.
 */
#pragma once

#include "db/db_error.h"
#include "result.h"

#include <cstddef>
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace vurna::db {
class Row;
}

namespace vurna::records {

// `data` of `create_consulta`.
struct NuevaConsulta {
    std::int64_t paciente_id = 0;
    std::string fecha;
    // Blood pressure, heart and respiratory rates and oxygen saturation are whole numbers, and
    // each may be left empty.
    std::optional<std::int64_t> pa_sistolica;
    std::optional<std::int64_t> pa_diastolica;
    std::optional<std::int64_t> frecuencia_cardiaca;
    // temperatura, peso, talla and imc are reals and may also be left empty.
    std::optional<double> temperatura;
    std::optional<std::int64_t> saturacion_oxigeno;
    std::optional<std::int64_t> frecuencia_respiratoria;
    std::optional<double> peso;
    std::optional<double> talla;
    std::optional<double> imc;
    std::optional<std::string> motivo_consulta;
    std::optional<std::string> anamnesis;
    std::optional<std::string> exploracion_fisica;
    // diagnostico is a required string like fecha; with paciente_id, these are the only members
    // that are not optional.
    std::string diagnostico;
    std::optional<std::string> cie10_codigo;
    std::optional<std::string> tratamiento;
    std::optional<std::string> observaciones;
    std::optional<std::string> proxima_cita;
};

Result<NuevaConsulta> nueva_consulta_from_json(const nlohmann::json& value);
Result<NuevaConsulta> nueva_consulta_from_json_object(const nlohmann::json& object);
Result<NuevaConsulta> nueva_consulta_from_json_array(const nlohmann::json& array);
std::optional<std::size_t> nueva_consulta_field_index(std::string_view name);
std::optional<std::size_t> nueva_consulta_field_key(const std::string& key);
std::string nueva_consulta_describe_expected();

// The row writer of `Consulta`.
Result<void, db::DbError> consulta_to_json(std::string& out, const db::Row& row);

} // namespace vurna::records
