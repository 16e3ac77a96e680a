/*
 * Holds constants only. Each text's placeholders are filled by position by the matching command,
 * so the column order of an INSERT or UPDATE and the order of its binds must change together.
 */
#pragma once

#include <string_view>

// The fixed SQL texts of the record commands, one namespace per record family. The commands
// bind their values to them in order; the benchmarks run the very same texts on a bare
// connection as the floor they measure the commands against.

namespace vurna::commands::sql {

namespace pacientes {

// Lists only active patients, sorted by surname then first name, at most 200. Past 200 the rest
// are left out, and no count of them is given.
inline constexpr std::string_view LIST =
    "SELECT id, nombre, apellido, fecha_nacimiento, sexo, ci, telefono, email, direccion, "
    "ocupacion, contacto_emergencia, telefono_emergencia, activo, created_at, updated_at "
    "FROM pacientes WHERE activo = 1 ORDER BY apellido, nombre LIMIT 200";

// ?1 appears three times but is bound once, so the same pattern is tested against surname, first
// name and ci. The filter, order and 200 cap are the same as in LIST.
inline constexpr std::string_view SEARCH =
    "SELECT id, nombre, apellido, fecha_nacimiento, sexo, ci, telefono, email, direccion, "
    "ocupacion, contacto_emergencia, telefono_emergencia, activo, created_at, updated_at "
    "FROM pacientes WHERE activo = 1 AND (apellido LIKE ?1 OR nombre LIKE ?1 OR ci LIKE ?1) "
    "ORDER BY apellido, nombre LIMIT 200";

// Unlike LIST and SEARCH this has no activo filter, so an inactive patient is still found by id.
inline constexpr std::string_view GET =
    "SELECT id, nombre, apellido, fecha_nacimiento, sexo, ci, telefono, email, direccion, "
    "ocupacion, contacto_emergencia, telefono_emergencia, activo, created_at, updated_at "
    "FROM pacientes WHERE id = ?";

// activo, created_at and updated_at are not named, so the table supplies them. The eleven
// placeholders follow bind_patient_fields' order.
inline constexpr std::string_view INSERT =
    "INSERT INTO pacientes (nombre, apellido, fecha_nacimiento, sexo, ci, telefono, email, "
    "direccion, ocupacion, contacto_emergencia, telefono_emergencia) "
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";

// updated_at is set here from datetime('now'), which SQLite gives in UTC.
inline constexpr std::string_view UPDATE =
    "UPDATE pacientes SET nombre = ?, apellido = ?, fecha_nacimiento = ?, sexo = ?, ci = ?, "
    "telefono = ?, email = ?, direccion = ?, ocupacion = ?, contacto_emergencia = ?, "
    "telefono_emergencia = ?, updated_at = datetime('now') WHERE id = ?";

// Counts the same active patients LIST shows, without its 200 limit.
inline constexpr std::string_view COUNT = "SELECT COUNT(*) FROM pacientes WHERE activo = 1";

} // namespace pacientes

namespace antecedentes {

inline constexpr std::string_view GET =
    "SELECT id, paciente_id, alergias, enfermedades_cronicas, medicamentos_actuales, "
    "cirugias_previas, hospitalizaciones, tabaco, alcohol, actividad_fisica, "
    "antecedentes_familiares, updated_at FROM antecedentes WHERE paciente_id = ?";

// Ten placeholders, paciente_id first. ON CONFLICT(paciente_id) needs a uniqueness rule on that
// column, so each patient has at most one row. On an existing row every history field is
// overwritten from the new values, so an empty or null value replaces a stored one.
inline constexpr std::string_view UPSERT =
    "INSERT INTO antecedentes (paciente_id, alergias, enfermedades_cronicas, "
    "medicamentos_actuales, cirugias_previas, hospitalizaciones, tabaco, alcohol, "
    "actividad_fisica, antecedentes_familiares, updated_at) "
    "VALUES (?,?,?,?,?,?,?,?,?,?,datetime('now')) "
    "ON CONFLICT(paciente_id) DO UPDATE SET alergias = excluded.alergias, "
    "enfermedades_cronicas = excluded.enfermedades_cronicas, "
    "medicamentos_actuales = excluded.medicamentos_actuales, "
    "cirugias_previas = excluded.cirugias_previas, "
    "hospitalizaciones = excluded.hospitalizaciones, tabaco = excluded.tabaco, "
    "alcohol = excluded.alcohol, actividad_fisica = excluded.actividad_fisica, "
    "antecedentes_familiares = excluded.antecedentes_familiares, updated_at = datetime('now')";

} // namespace antecedentes

namespace consultas {

// Newest first. created_at and then id break ties between consultations on the same fecha, so the
// order is fully determined.
inline constexpr std::string_view LIST =
    "SELECT id, paciente_id, fecha, pa_sistolica, pa_diastolica, frecuencia_cardiaca, "
    "temperatura, saturacion_oxigeno, frecuencia_respiratoria, peso, talla, imc, "
    "motivo_consulta, anamnesis, exploracion_fisica, diagnostico, cie10_codigo, tratamiento, "
    "observaciones, proxima_cita, created_at FROM consultas WHERE paciente_id = ? "
    "ORDER BY fecha DESC, created_at DESC, id DESC";

// Nineteen placeholders in column order; imc is stored as bound, not computed here.
inline constexpr std::string_view INSERT =
    "INSERT INTO consultas (paciente_id, fecha, pa_sistolica, pa_diastolica, "
    "frecuencia_cardiaca, temperatura, saturacion_oxigeno, frecuencia_respiratoria, peso, talla, "
    "imc, motivo_consulta, anamnesis, exploracion_fisica, diagnostico, cie10_codigo, "
    "tratamiento, observaciones, proxima_cita) "
    "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)";

} // namespace consultas

namespace recetas {

// Same tie-breaking as the consultation list.
inline constexpr std::string_view BY_PATIENT =
    "SELECT id, consulta_id, paciente_id, fecha, medicamentos, indicaciones_generales, "
    "created_at FROM recetas WHERE paciente_id = ? ORDER BY fecha DESC, created_at DESC, id DESC";

inline constexpr std::string_view BY_CONSULTATION =
    "SELECT id, consulta_id, paciente_id, fecha, medicamentos, indicaciones_generales, "
    "created_at FROM recetas WHERE consulta_id = ? ORDER BY created_at DESC, id DESC";

inline constexpr std::string_view INSERT =
    "INSERT INTO recetas (consulta_id, paciente_id, fecha, medicamentos, "
    "indicaciones_generales) VALUES (?,?,?,?,?)";

} // namespace recetas

namespace certificados {

inline constexpr std::string_view LIST =
    "SELECT id, paciente_id, fecha, texto_certificado, created_at FROM certificados "
    "WHERE paciente_id = ? ORDER BY fecha DESC, created_at DESC, id DESC";

inline constexpr std::string_view INSERT =
    "INSERT INTO certificados (paciente_id, fecha, texto_certificado) VALUES (?, ?, ?)";

} // namespace certificados

namespace citas {

// A half-open range: ?1 is included and ?2 excluded, compared as text, so both bounds must use
// fecha_hora's stored format. A day is asked as that day's start up to the next day's start. The
// inner join leaves out appointments whose patient row is missing.
inline constexpr std::string_view RANGE =
    "SELECT c.id, c.paciente_id, c.fecha_hora, c.motivo, c.estado, c.notas, c.created_at, "
    "p.nombre AS paciente_nombre, p.apellido AS paciente_apellido "
    "FROM citas c JOIN pacientes p ON p.id = c.paciente_id "
    "WHERE c.fecha_hora >= ?1 AND c.fecha_hora < ?2 ORDER BY c.fecha_hora";

// Today is the computer's local date; the stored times are local already.
inline constexpr std::string_view TODAY =
    "SELECT c.id, c.paciente_id, c.fecha_hora, c.motivo, c.estado, c.notas, c.created_at, "
    "p.nombre AS paciente_nombre, p.apellido AS paciente_apellido "
    "FROM citas c JOIN pacientes p ON p.id = c.paciente_id "
    "WHERE date(c.fecha_hora) = date('now','localtime') ORDER BY c.fecha_hora";

// estado and created_at are not named, so the table supplies them.
inline constexpr std::string_view INSERT =
    "INSERT INTO citas (paciente_id, fecha_hora, motivo, notas) VALUES (?, ?, ?, ?)";

// Rewrites the four editable fields at once; estado changes only through UPDATE_ESTADO.
inline constexpr std::string_view UPDATE =
    "UPDATE citas SET paciente_id = ?, fecha_hora = ?, motivo = ?, notas = ? WHERE id = ?";

inline constexpr std::string_view UPDATE_ESTADO = "UPDATE citas SET estado = ? WHERE id = ?";

} // namespace citas

namespace perfil {

// Only row 1 is read, so these commands see at most one profile.
inline constexpr std::string_view GET =
    "SELECT id, nombre, apellido, especialidad, matricula_ministerio_salud, telefono, email, "
    "direccion_consultorio, ciudad, membrete_tipo, membrete_imagen_path, created_at, updated_at "
    "FROM medico_perfil WHERE id = 1";

// id is the literal 1, so the first save inserts and every later one overwrites. The update clause
// leaves created_at as it was.
inline constexpr std::string_view UPSERT =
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

// Yields 0 or 1, which has_medico_perfil reads as a flag.
inline constexpr std::string_view COUNT = "SELECT COUNT(*) FROM medico_perfil WHERE id = 1";

} // namespace perfil

} // namespace vurna::commands::sql
