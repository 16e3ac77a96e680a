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

// The eleven patient fields that creating and updating a patient send alike.
struct PacienteInput {
    std::string nombre;
    std::string apellido;
    std::optional<std::string> fecha_nacimiento;
    std::optional<std::string> sexo;
    std::optional<std::string> ci;
    std::optional<std::string> telefono;
    std::optional<std::string> email;
    std::optional<std::string> direccion;
    std::optional<std::string> ocupacion;
    std::optional<std::string> contacto_emergencia;
    std::optional<std::string> telefono_emergencia;
};

// `data` of `create_paciente`.
struct NuevoPaciente : PacienteInput {};
// `data` of `update_paciente`.
struct UpdatePaciente : PacienteInput {};

// Readers: an object or an array in declaration order, else a type error.
Result<NuevoPaciente> nuevo_paciente_from_json(const nlohmann::json& value);
Result<UpdatePaciente> update_paciente_from_json(const nlohmann::json& value);
// Both records share the object form: its errors do not name the record.
Result<PacienteInput> paciente_input_from_json_object(const nlohmann::json& object);
Result<NuevoPaciente> nuevo_paciente_from_json_array(const nlohmann::json& array);
Result<UpdatePaciente> update_paciente_from_json_array(const nlohmann::json& array);
std::optional<std::size_t> paciente_input_field_index(std::string_view name);
std::optional<std::size_t> paciente_input_field_key(const std::string& key);
std::string nuevo_paciente_describe_expected();
std::string update_paciente_describe_expected();

// The row writer of `Paciente`.
Result<void, db::DbError> paciente_to_json(std::string& out, const db::Row& row);

} // namespace vurna::records
