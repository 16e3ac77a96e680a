/*
 * Tests the RowWriters that turn one SQLite result row straight into JSON text, through
 * MemoryDatabase::write_first_row, which returns either the text or a db::DbError. outcome folds
 * both results into one string. select_of builds a SELECT of literals from a column table with one
 * expression swapped, and consulta_outcome combines the two for CONSULTA_COLUMNS. The tests fix
 * key order, null output, number and string formatting, and decode error texts that match the row
 * readers' texts for the same inputs.
 */
#include "records/antecedentes.h"
#include "records/certificados.h"
#include "records/citas.h"
#include "records/consultas.h"
#include "records/pacientes.h"
#include "records/perfil.h"
#include "records/recetas.h"
#include "sqlite_row.h"

#include <gtest/gtest.h>

namespace vurna::records {
namespace {

using testing::MemoryDatabase;

// The JSON text of the first row of `sql`, or the error's display text.
std::string outcome(MemoryDatabase& database, const std::string& sql, RowWriter write_row) {
    // write_first_row runs sql and passes the first row to write_row. The Result tests true when
    // it holds the written text.
    auto written = database.write_first_row(sql, write_row);
    return written ? written.value() : written.error().display();
}

// A SELECT of literals, one column per pair, with one column's expression replaced.
std::string select_of(std::span<const std::pair<const char*, const char*>> columns,
                      const std::string& column = "", const std::string& expression = "") {
    std::string sql = "SELECT ";
    for (const auto& [name, value] : columns) {
        // "SELECT " is 7 characters long, so any greater length means a column is already there
        // and a comma must come first.
        if (sql.size() > 7)
            sql += ", ";
        // With the default arguments no entry is replaced and the table's literals are used as
        // given.
        sql += (name == column ? expression : std::string(value)) + " AS " + name;
    }
    return sql;
}

// A consultation without vital signs but for the blood pressure.
constexpr std::pair<const char*, const char*> CONSULTA_COLUMNS[] = {
    {"id", "1"},
    {"paciente_id", "2"},
    {"fecha", "'2026-04-05'"},
    {"pa_sistolica", "120"},
    {"pa_diastolica", "80"},
    {"frecuencia_cardiaca", "NULL"},
    {"temperatura", "NULL"},
    {"saturacion_oxigeno", "NULL"},
    {"frecuencia_respiratoria", "NULL"},
    {"peso", "NULL"},
    {"talla", "NULL"},
    {"imc", "NULL"},
    {"motivo_consulta", "NULL"},
    {"anamnesis", "NULL"},
    {"exploracion_fisica", "NULL"},
    {"diagnostico", "'Cirugía'"},
    {"cie10_codigo", "'J11'"},
    {"tratamiento", "NULL"},
    {"observaciones", "NULL"},
    {"proxima_cita", "NULL"},
    {"created_at", "'2026-04-05 14:03:27'"},
};

// Called with only the database, this writes the unchanged CONSULTA_COLUMNS row.
std::string consulta_outcome(MemoryDatabase& database, const std::string& column = "",
                             const std::string& expression = "") {
    return outcome(database, select_of(CONSULTA_COLUMNS, column, expression), consulta_to_json);
}

TEST(RowWriters, WritesEveryKeyInDeclarationOrderWithNullsForNoValue) {
    MemoryDatabase database;
    EXPECT_EQ(consulta_outcome(database),
              R"({"id":1,"paciente_id":2,"fecha":"2026-04-05","pa_sistolica":120,)"
              R"("pa_diastolica":80,"frecuencia_cardiaca":null,"temperatura":null,)"
              R"("saturacion_oxigeno":null,"frecuencia_respiratoria":null,"peso":null,)"
              R"("talla":null,"imc":null,"motivo_consulta":null,"anamnesis":null,)"
              R"("exploracion_fisica":null,"diagnostico":"Cirugía","cie10_codigo":"J11",)"
              R"("tratamiento":null,"observaciones":null,"proxima_cita":null,)"
              R"("created_at":"2026-04-05 14:03:27"})");
}

TEST(RowWriters, WritesNumbersAndTextsByTheReplyRules) {
    MemoryDatabase database;
    const struct {
        const char* column;
        const char* expression;
        const char* written;
    } cases[] = {
        {"pa_sistolica", "-1", R"("pa_sistolica":-1,)"},
        {"temperatura", "36.5", R"("temperatura":36.5,)"},
        {"peso", "70.0", R"("peso":70.0,)"},
        {"imc", "24.221453287197235", R"("imc":24.221453287197235,)"},
        {"talla", "0.000001", R"("talla":1e-6,)"},
        // SQLite reads an overflowing literal as infinity, which JSON cannot hold.
        {"talla", "1e999", R"("talla":null,)"},
        {"anamnesis", R"('Calle "Sucre"' || char(10) || char(9) || '#12 \ B')",
         R"("anamnesis":"Calle \"Sucre\"\n\t#12 \\ B",)"},
        {"anamnesis", "'Peña, dolor de cabeza y fiebre desde ayer'",
         R"("anamnesis":"Peña, dolor de cabeza y fiebre desde ayer",)"},
        {"anamnesis", "char(31) || '/' || char(127)", "\"anamnesis\":\"\\u001f/\x7f\","},
    };
    // Only the case's key is checked, found with its trailing comma, so the rest of the row need
    // not be spelled out. The comma also shows the key is not the last one.
    for (const auto& c : cases) {
        const std::string json = consulta_outcome(database, c.column, c.expression);
        EXPECT_NE(json.find(c.written), std::string::npos) << c.expression << ": " << json;
    }
}

// These are the same refusals and texts as the row readers give. The final case puts the invalid
// byte after a run of plain bytes, so its reported index must still count every byte before it.
TEST(RowWriters, RefuseValuesOfAnotherStorageClassOrBadUtf8) {
    MemoryDatabase database;
    const std::string prefix = "error occurred while decoding column ";
    const struct {
        const char* column;
        const char* expression;
        std::string outcome;
    } cases[] = {
        // A text that is no number stays TEXT in an integer column.
        {"pa_sistolica", "'abc'",
         prefix + "\"pa_sistolica\": mismatched types; field type `i64` (as SQL type "
                  "`INTEGER`) is not compatible with SQL type `TEXT`"},
        // No conversion between INTEGER and REAL either way.
        {"temperatura", "36",
         prefix + "\"temperatura\": mismatched types; field type `f64` (as SQL type `REAL`) "
                  "is not compatible with SQL type `INTEGER`"},
        {"id", "1.0",
         prefix + "\"id\": mismatched types; field type `i64` (as SQL type `INTEGER`) is not "
                  "compatible with SQL type `REAL`"},
        {"diagnostico", "X'4142'",
         prefix + "\"diagnostico\": mismatched types; field type `string` (as SQL type "
                  "`TEXT`) is not compatible with SQL type `BLOB`"},
        {"cie10_codigo", "5",
         prefix + "\"cie10_codigo\": mismatched types; field type `string` (as SQL type "
                  "`TEXT`) is not compatible with SQL type `INTEGER`"},
        // Stored TEXT that is not valid UTF-8.
        {"diagnostico", "CAST(X'41C328' AS TEXT)",
         prefix + "\"diagnostico\": invalid utf-8 sequence of 1 bytes from index 1"},
        {"fecha", "CAST(X'4142E282' AS TEXT)",
         prefix + "\"fecha\": incomplete utf-8 byte sequence from index 2"},
        {"proxima_cita", "CAST(X'F09F98' AS TEXT)",
         prefix + "\"proxima_cita\": incomplete utf-8 byte sequence from index 0"},
        // Past the first eight plain bytes, which are checked a word at a time.
        {"anamnesis", "CAST(X'4142434445464748494AFF' AS TEXT)",
         prefix + "\"anamnesis\": invalid utf-8 sequence of 1 bytes from index 10"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(consulta_outcome(database, c.column, c.expression), c.outcome) << c.column;
}

// NULL in a non-optional field writes 0 or "" rather than null, as activo and created_at show.
// Optional fields write null, including antecedentes' id.
TEST(RowWriters, NullGivesOptionalFieldsNullAndOthersZeroOrEmpty) {
    MemoryDatabase database;
    EXPECT_EQ(outcome(database,
                      "SELECT 4 AS id, 'Ana' AS nombre, NULL AS apellido, NULL AS "
                      "fecha_nacimiento, 'F' AS sexo, NULL AS ci, NULL AS telefono, NULL AS "
                      "email, NULL AS direccion, NULL AS ocupacion, NULL AS contacto_emergencia, "
                      "NULL AS telefono_emergencia, NULL AS activo, NULL AS created_at, "
                      "'2026-04-05 14:03:27' AS updated_at",
                      paciente_to_json),
              R"({"id":4,"nombre":"Ana","apellido":"","fecha_nacimiento":null,"sexo":"F",)"
              R"("ci":null,"telefono":null,"email":null,"direccion":null,"ocupacion":null,)"
              R"("contacto_emergencia":null,"telefono_emergencia":null,"activo":0,)"
              R"("created_at":"","updated_at":"2026-04-05 14:03:27"})");

    EXPECT_EQ(outcome(database,
                      "SELECT NULL AS id, NULL AS paciente_id, '' AS alergias, NULL AS "
                      "enfermedades_cronicas, NULL AS medicamentos_actuales, NULL AS "
                      "cirugias_previas, NULL AS hospitalizaciones, 'no' AS tabaco, NULL AS "
                      "alcohol, NULL AS actividad_fisica, NULL AS antecedentes_familiares, "
                      "NULL AS updated_at",
                      antecedentes_to_json),
              R"({"id":null,"paciente_id":0,"alergias":"","enfermedades_cronicas":null,)"
              R"("medicamentos_actuales":null,"cirugias_previas":null,)"
              R"("hospitalizaciones":null,"tabaco":"no","alcohol":null,)"
              R"("actividad_fisica":null,"antecedentes_familiares":null,"updated_at":null})");
}

// Each case pairs a SELECT with its row type's writer and the full expected text. medicamentos
// holds JSON text but is written as an escaped string, not as nested JSON. The cita row carries
// paciente_nombre and paciente_apellido after created_at, and a NULL apellido writes null.
TEST(RowWriters, WritesTheOtherRowTypes) {
    MemoryDatabase database;
    const struct {
        const char* sql;
        RowWriter write_row;
        const char* json;
    } cases[] = {
        {"SELECT 5 AS id, NULL AS consulta_id, 3 AS paciente_id, '2026-04-05' AS fecha, "
         R"('[{"nombre":"Paracetamol"}]' AS medicamentos, 'Reposo' AS indicaciones_generales, )"
         "'c' AS created_at",
         receta_to_json,
         R"({"id":5,"consulta_id":null,"paciente_id":3,"fecha":"2026-04-05",)"
         R"("medicamentos":"[{\"nombre\":\"Paracetamol\"}]",)"
         R"("indicaciones_generales":"Reposo","created_at":"c"})"},
        {"SELECT 6 AS id, 3 AS paciente_id, '2026-04-05' AS fecha, 'Certifico que…' AS "
         "texto_certificado, 'c' AS created_at",
         certificado_to_json,
         R"({"id":6,"paciente_id":3,"fecha":"2026-04-05",)"
         R"("texto_certificado":"Certifico que…","created_at":"c"})"},
        {"SELECT 7 AS id, 3 AS paciente_id, '2026-04-05T09:30:00' AS fecha_hora, NULL AS motivo, "
         "'programada' AS estado, 'n' AS notas, 'c' AS created_at, 'Ana' AS paciente_nombre, "
         "NULL AS paciente_apellido",
         cita_to_json,
         R"({"id":7,"paciente_id":3,"fecha_hora":"2026-04-05T09:30:00",)"
         R"("motivo":null,"estado":"programada","notas":"n","created_at":"c",)"
         R"("paciente_nombre":"Ana","paciente_apellido":null})"},
        {"SELECT 1 AS id, 'Luis' AS nombre, 'Quispe' AS apellido, NULL AS especialidad, 'M-1' AS "
         "matricula_ministerio_salud, NULL AS telefono, NULL AS email, NULL AS "
         "direccion_consultorio, 'Bolivia' AS ciudad, 'texto' AS membrete_tipo, NULL AS "
         "membrete_imagen_path, 'a' AS created_at, 'b' AS updated_at",
         medico_perfil_to_json,
         R"({"id":1,"nombre":"Luis","apellido":"Quispe","especialidad":null,)"
         R"("matricula_ministerio_salud":"M-1","telefono":null,"email":null,)"
         R"("direccion_consultorio":null,"ciudad":"Bolivia","membrete_tipo":"texto",)"
         R"("membrete_imagen_path":null,"created_at":"a","updated_at":"b"})"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(outcome(database, c.sql, c.write_row), c.json) << c.sql;
}

// The writer handles fields in declaration order and returns only the error at the first fault.
// Here fecha is the faulty field, even though created_at comes earlier in the row and is also of
// the wrong class.
TEST(RowWriters, TheFirstFaultyFieldInDeclarationOrderDecides) {
    MemoryDatabase database;
    // Fields are read in declaration order, whatever the order of the result's columns.
    auto certificado = database.write_first_row(
        "SELECT 5 AS created_at, X'00' AS fecha, 'texto' AS texto_certificado, "
        "2 AS paciente_id, 1 AS id",
        certificado_to_json);
    ASSERT_FALSE(certificado.ok());
    EXPECT_EQ(certificado.error().kind, db::DbError::Kind::ColumnDecode);
    EXPECT_EQ(certificado.error().display(),
              "error occurred while decoding column \"fecha\": mismatched types; field type "
              "`string` (as SQL type `TEXT`) is not compatible with SQL type `BLOB`");
}

// A column that is missing from the result is an error even though the field could be written as
// null.
TEST(RowWriters, AColumnMissingFromTheResultFails) {
    MemoryDatabase database;
    EXPECT_EQ(outcome(database,
                      "SELECT 1 AS id, 2 AS paciente_id, 'f' AS fecha_hora, NULL AS motivo, "
                      "'programada' AS estado, NULL AS notas, 'c' AS created_at, "
                      "'Ana' AS paciente_nombre",
                      cita_to_json),
              "error occurred while decoding column \"paciente_apellido\": no column of this "
              "name in the result");
}

// Whole numbers written to a REAL column are stored as REAL, so the page's 70 reads back.
TEST(RowWriters, RealColumnsKeepWholeNumbersAsReals) {
    MemoryDatabase database;
    // REAL affinity turns the inserted 70 into the REAL 70.0. The subquery then passes the f64
    // check that the bare literal 70 would fail.
    database.execute("CREATE TABLE medidas (peso REAL)");
    database.execute("INSERT INTO medidas VALUES (70)");
    const std::string json = consulta_outcome(database, "peso", "(SELECT peso FROM medidas)");
    EXPECT_NE(json.find(R"("peso":70.0,)"), std::string::npos) << json;
}

} // namespace
} // namespace vurna::records
