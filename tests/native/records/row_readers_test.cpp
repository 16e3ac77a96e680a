/*
 * Tests the functions that build a record from one SQLite result row.
 * MemoryDatabase::read_first_row runs a SELECT and hands its first row to a *_from_row reader, and
 * the test compares the resulting record or the display() text of the db::DbError. consulta_select
 * builds a consultation row from literal values, so a case can swap one column's expression to
 * probe a single field. The tests fix how a storage class mismatch, invalid UTF-8, NULL and a
 * missing column are reported, and which fault wins when there are several.
 */
#include "records/antecedentes.h"
#include "records/certificados.h"
#include "records/citas.h"
#include "records/consultas.h"
#include "records/pacientes.h"
#include "sqlite_row.h"

#include <gtest/gtest.h>

namespace vurna::records {
namespace {

using testing::MemoryDatabase;

// A consultation row as SELECT literals, with one column's expression replaced.
std::string consulta_select(const std::string& column, const std::string& expression) {
    // Each pair is a column name and its SQL literal. temperatura and peso are written as 36.5 and
    // 70.0 because a real field refuses an INTEGER value, as the cases below show.
    const std::pair<const char*, const char*> columns[] = {
        {"id", "1"},
        {"paciente_id", "2"},
        {"fecha", "'2026-04-05'"},
        {"pa_sistolica", "120"},
        {"pa_diastolica", "80"},
        {"frecuencia_cardiaca", "NULL"},
        {"temperatura", "36.5"},
        {"saturacion_oxigeno", "NULL"},
        {"frecuencia_respiratoria", "NULL"},
        {"peso", "70.0"},
        {"talla", "NULL"},
        {"imc", "NULL"},
        {"motivo_consulta", "NULL"},
        {"anamnesis", "NULL"},
        {"exploracion_fisica", "NULL"},
        {"diagnostico", "'Gripe'"},
        {"cie10_codigo", "'J11'"},
        {"tratamiento", "NULL"},
        {"observaciones", "NULL"},
        {"proxima_cita", "NULL"},
        {"created_at", "'2026-04-05 14:03:27'"},
    };
    std::string sql = "SELECT ";
    for (const auto& [name, value] : columns) {
        // "SELECT " is 7 characters long, so any greater length means a column is already there
        // and a separating comma is needed.
        if (sql.size() > 7)
            sql += ", ";
        // For example, consulta_select("id", "1.0") yields "SELECT 1.0 AS id, 2 AS paciente_id,
        // …". If column matches no entry, the row keeps every default literal.
        sql += (name == column ? expression : std::string(value)) + " AS " + name;
    }
    return sql;
}

// A readable row is rendered back through consulta_to_json, so both success and failure end up as
// one string to compare.
std::string consulta_outcome(MemoryDatabase& database, const std::string& column,
                             const std::string& expression) {
    auto consulta = database.read_first_row(consulta_select(column, expression), consulta_from_row);
    if (!consulta)
        return consulta.error().display();
    std::string out;
    consulta_to_json(out, consulta.value());
    return out;
}

// Each case replaces one column. The reader refuses a value whose storage class differs from the
// field's, with no INTEGER and REAL conversion in either direction. It also refuses TEXT whose
// bytes are not valid UTF-8. Both errors name the column. CAST of a blob AS TEXT keeps the blob's
// bytes but stores them as TEXT, which is how invalid text reaches the reader.
TEST(RowReaders, RefuseValuesOfAnotherStorageClassOrBadUtf8) {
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
    };
    for (const auto& c : cases)
        EXPECT_EQ(consulta_outcome(database, c.column, c.expression), c.outcome) << c.column;
}

// NULL in a non-optional field gives 0 or an empty string instead of an error, so apellido reads
// as "" and activo as 0. Optional fields such as fecha_nacimiento get no value.
TEST(RowReaders, NullGivesOptionalFieldsNoValueAndOthersZeroOrEmpty) {
    MemoryDatabase database;
    auto paciente = database.read_first_row(
        "SELECT 4 AS id, 'Ana' AS nombre, NULL AS apellido, NULL AS fecha_nacimiento, "
        "'F' AS sexo, NULL AS ci, NULL AS telefono, NULL AS email, NULL AS direccion, "
        "NULL AS ocupacion, NULL AS contacto_emergencia, NULL AS telefono_emergencia, "
        "NULL AS activo, NULL AS created_at, '2026-04-05 14:03:27' AS updated_at",
        paciente_from_row);
    ASSERT_TRUE(paciente.ok()) << paciente.error().display();
    EXPECT_EQ(paciente.value().id, 4);
    EXPECT_EQ(paciente.value().apellido, "");
    EXPECT_EQ(paciente.value().activo, 0);
    EXPECT_EQ(paciente.value().created_at, "");
    EXPECT_EQ(paciente.value().sexo, "F");
    EXPECT_EQ(paciente.value().fecha_nacimiento, std::nullopt);

    // In antecedentes, id is optional and so stays without a value, while paciente_id is not
    // optional and reads as 0.
    auto antecedentes = database.read_first_row(
        "SELECT NULL AS id, NULL AS paciente_id, '' AS alergias, NULL AS enfermedades_cronicas, "
        "NULL AS medicamentos_actuales, NULL AS cirugias_previas, NULL AS hospitalizaciones, "
        "'no' AS tabaco, NULL AS alcohol, NULL AS actividad_fisica, "
        "NULL AS antecedentes_familiares, NULL AS updated_at",
        antecedentes_from_row);
    ASSERT_TRUE(antecedentes.ok()) << antecedentes.error().display();
    EXPECT_EQ(antecedentes.value().id, std::nullopt);
    EXPECT_EQ(antecedentes.value().paciente_id, 0);
    EXPECT_EQ(antecedentes.value().alergias, "");
    EXPECT_EQ(antecedentes.value().tabaco, "no");
}

// fecha is reported even though created_at comes first in the SELECT and also holds a wrong type
// (INTEGER 5). This shows that the row's column order plays no part in which fault is reported.
TEST(RowReaders, TheFirstFaultyFieldInDeclarationOrderDecides) {
    MemoryDatabase database;
    // Fields are read in declaration order, whatever the order of the result's columns.
    auto certificado = database.read_first_row(
        "SELECT 5 AS created_at, X'00' AS fecha, 'texto' AS texto_certificado, "
        "2 AS paciente_id, 1 AS id",
        certificado_from_row);
    ASSERT_FALSE(certificado.ok());
    EXPECT_EQ(certificado.error().kind, db::DbError::Kind::ColumnDecode);
    EXPECT_EQ(certificado.error().display(),
              "error occurred while decoding column \"fecha\": mismatched types; field type "
              "`string` (as SQL type `TEXT`) is not compatible with SQL type `BLOB`");
}

// Columns are found by name. cita_from_row needs paciente_apellido, which this result lacks, and
// the error names that column.
TEST(RowReaders, AColumnMissingFromTheResultFails) {
    MemoryDatabase database;
    auto cita = database.read_first_row(
        "SELECT 1 AS id, 2 AS paciente_id, 'f' AS fecha_hora, NULL AS motivo, "
        "'programada' AS estado, NULL AS notas, 'c' AS created_at, 'Ana' AS paciente_nombre",
        cita_from_row);
    ASSERT_FALSE(cita.ok());
    EXPECT_EQ(cita.error().display(), "error occurred while decoding column "
                                      "\"paciente_apellido\": no column of this name in the "
                                      "result");
}

// Whole numbers written to a REAL column are stored as REAL, so the page's 70 reads back.
TEST(RowReaders, RealColumnsKeepWholeNumbersAsReals) {
    MemoryDatabase database;
    // REAL affinity makes SQLite store the inserted 70 as the REAL 70.0. The subquery therefore
    // yields a REAL that the f64 field accepts, whereas the literal 70 would be refused as
    // INTEGER.
    database.execute("CREATE TABLE medidas (peso REAL)");
    database.execute("INSERT INTO medidas VALUES (70)");
    const std::string json = consulta_outcome(database, "peso", "(SELECT peso FROM medidas)");
    EXPECT_NE(json.find(R"("peso":70.0,)"), std::string::npos) << json;
}

} // namespace
} // namespace vurna::records
