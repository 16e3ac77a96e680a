/*
 * Tests the patient commands through the CommandTest fixture helpers: `ok` yields a successful
 * reply's parsed body, `error` its message, `call` the raw Reply, and `sql` and `scalar` reach the
 * database directly. The tests cover creation with defaults, the `sexo` CHECK constraint,
 * searching and its LIKE meaning, the two-hundred-row cap on lists, and updates that replace every
 * field but keep `activo` and `created_at`. PatientSearchTest seeds six patients, one of them
 * inactive, so each search test starts from the same five visible rows.
 */
#include "command_fixture.h"

namespace vurna::commands::testing {
namespace {

using nlohmann::json;

using PacientesTest = CommandTest;

// Collects each row's `apellido` in reply order, so tests compare orderings as plain string
// vectors; an empty list gives an empty vector.
std::vector<std::string> apellidos(const json& list) {
    std::vector<std::string> names;
    for (const auto& row : list)
        names.push_back(row["apellido"].get<std::string>());
    return names;
}

TEST_F(PacientesTest, CreatedPatientIsReadBackWithEveryKeyAndTheDefaults) {
    // The table starts empty, so the two creations below must receive ids 1 and 2.
    EXPECT_EQ(ok("get_patient_count"), 0);
    const json data = {{"nombre", "Ana"},
                       {"apellido", "Peña"},
                       {"sexo", "F"},
                       {"ci", "1234567"},
                       {"telefono", ""},
                       {"email", nullptr},
                       {"fecha_nacimiento", "1990-05-01"}};
    EXPECT_EQ(ok("create_paciente", {{"data", data}}), 1);
    // Only `nombre` and `apellido` are given here; the remaining keys are stored as null.
    EXPECT_EQ(ok("create_paciente", {{"data", {{"nombre", "Luis"}, {"apellido", "Rojas"}}}}), 2);

    const Reply reply = call("get_paciente", {{"id", 1}});
    ASSERT_TRUE(reply.ok) << reply.body;
    const json row = json::parse(reply.body);
    const std::string created = row["created_at"];
    // The raw body is compared so that key order and the full column set are checked, not just
    // values; `created_at` is read from the row itself, and on a fresh row `updated_at` must equal
    // it.
    EXPECT_EQ(reply.body,
              R"({"id":1,"nombre":"Ana","apellido":"Peña","fecha_nacimiento":"1990-05-01",)"
              R"("sexo":"F","ci":"1234567","telefono":"","email":null,"direccion":null,)"
              R"("ocupacion":null,"contacto_emergencia":null,"telefono_emergencia":null,)"
              R"("activo":1,"created_at":")" +
                  created + R"(","updated_at":")" + created + R"("})");
    EXPECT_EQ(created.size(), 19u); // "2026-04-05 14:03:27", UTC
    EXPECT_EQ(ok("get_patient_count"), 2);
    // An unknown id answers null rather than an error.
    EXPECT_EQ(ok("get_paciente", {{"id", 99}}), nullptr);
}

TEST_F(PacientesTest, SexoOutsideTheCheckIsRefusedAndNullIsTaken) {
    // An empty string is not NULL, so the CHECK rejects it, and the database's own message with
    // code 275 reaches the caller unchanged.
    EXPECT_EQ(
        error("create_paciente", {{"data", {{"nombre", "A"}, {"apellido", "B"}, {"sexo", ""}}}}),
        "error returned from database: (code: 275) CHECK constraint failed: sexo IN "
        "('M','F','O')");
    EXPECT_EQ(
        ok("create_paciente", {{"data", {{"nombre", "A"}, {"apellido", "B"}, {"sexo", nullptr}}}}),
        1);
    // Only the null-`sexo` row was stored; the refused insert left nothing behind.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM pacientes"), 1);
}

class PatientSearchTest : public CommandTest {
protected:
    void SetUp() override {
        CommandTest::SetUp();
        create_patient("Ana", "Pérez");
        create_patient("Mariana", "García");
        // Zapata matches "ana" only through its `ci`, which proves that `ci` is searched too.
        create_patient("Juan", "Zapata", {{"ci", "x-ana-9"}});
        create_patient("Luis", "de la Cruz");
        create_patient("Eva", "Álvarez");
        create_patient("Inés", "Quispe");
        // Deactivated directly in SQL, so lists, searches and the count must all leave Quispe out.
        sql("UPDATE pacientes SET activo = 0 WHERE apellido = 'Quispe'");
    }

    std::vector<std::string> search(const json& text) {
        return apellidos(ok("get_pacientes", {{"search", text}}));
    }
};

TEST_F(PatientSearchTest, AbsentNullOrEmptySearchListsActivePatientsInByteOrder) {
    // In byte order, uppercase ASCII comes before lowercase "de", and "Á", whose UTF-8 lead byte
    // is above 0x7F, sorts last.
    const std::vector<std::string> all = {"García", "Pérez", "Zapata", "de la Cruz", "Álvarez"};
    EXPECT_EQ(apellidos(ok("get_pacientes")), all);
    EXPECT_EQ(search(nullptr), all);
    EXPECT_EQ(search(""), all);
    // Six patients were created but only the five active ones are counted.
    EXPECT_EQ(ok("get_patient_count"), 5);
}

TEST_F(PatientSearchTest, SearchMatchesNamesAndCiIgnoringTheCaseOfAToZOnly) {
    EXPECT_EQ(search("ana"), (std::vector<std::string>{"García", "Pérez", "Zapata"}));
    EXPECT_EQ(search("ANA"), (std::vector<std::string>{"García", "Pérez", "Zapata"}));
    EXPECT_EQ(search("garcía"), (std::vector<std::string>{"García"}));
    // "Í" lies outside A to Z, so its case is not folded, and "GARCÍA" misses "García".
    EXPECT_TRUE(search("GARCÍA").empty());
    EXPECT_TRUE(search("ana ").empty());   // not trimmed
    EXPECT_TRUE(search("Quispe").empty()); // inactive
}

TEST_F(PatientSearchTest, PercentAndUnderscoreKeepTheirLikeMeaning) {
    EXPECT_EQ(search("%").size(), 5u);
    EXPECT_EQ(search("_").size(), 5u);
    // "_" stands for exactly one character, here the "i" between "r" and "a".
    EXPECT_EQ(search("r_a"), (std::vector<std::string>{"García"}));  // Ma-ria-na
    EXPECT_EQ(search("P_rez"), (std::vector<std::string>{"Pérez"})); // one character, two bytes
    // Two underscores need two characters between "P" and "rez", but "é" counts as one, so nothing
    // matches.
    EXPECT_TRUE(search("P__rez").empty());
}

TEST_F(PacientesTest, ListsStopAtTwoHundredRowsInOrder) {
    // Rows are inserted with apellidos from A205 down to A001 (i=1 gives 206-1=205), the reverse
    // of sort order, so the list must sort before cutting at 200 rather than keep insertion order.
    sql("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 205) "
        "INSERT INTO pacientes (nombre, apellido) SELECT 'N', printf('A%03d', 206 - i) FROM n");
    // The same cap and order are checked both without a search and with one that matches every
    // row.
    for (const json& arguments : {json::object(), json{{"search", "A"}}}) {
        const auto names = apellidos(ok("get_pacientes", arguments));
        ASSERT_EQ(names.size(), 200u);
        EXPECT_EQ(names.front(), "A001");
        EXPECT_EQ(names.back(), "A200");
    }
}

TEST_F(PacientesTest, UpdateOverwritesEveryFieldAndKeepsActivoAndCreation) {
    const auto id = create_patient("Ana", "Pérez", {{"telefono", "777"}, {"ci", "1"}});
    // With no WHERE clause this touches the only row: it ages both timestamps and deactivates it,
    // so the update can be seen to keep `activo` and `created_at` while moving `updated_at`.
    sql("UPDATE pacientes SET created_at = '2020-01-01 00:00:00', "
        "updated_at = '2020-01-01 00:00:00', activo = 0");
    EXPECT_EQ(
        ok("update_paciente",
           {{"id", id}, {"data", {{"nombre", "Ana María"}, {"apellido", "Pérez"}, {"sexo", "F"}}}}),
        nullptr);
    const json row = ok("get_paciente", {{"id", id}});
    EXPECT_EQ(row["nombre"], "Ana María");
    EXPECT_EQ(row["sexo"], "F");
    EXPECT_EQ(row["telefono"], nullptr); // absent from `data`: cleared
    EXPECT_EQ(row["ci"], nullptr);
    EXPECT_EQ(row["activo"], 0);
    EXPECT_EQ(row["created_at"], "2020-01-01 00:00:00");
    EXPECT_NE(row["updated_at"], "2020-01-01 00:00:00");
}

TEST_F(PacientesTest, UpdateOfAMissingRowAnswersNullAndChangesNothing) {
    create_patient("Ana", "Pérez");
    const json before = ok("get_pacientes");
    EXPECT_EQ(ok("update_paciente", {{"id", 42}, {"data", {{"nombre", "X"}, {"apellido", "Y"}}}}),
              nullptr);
    // Equality of the whole list before and after shows that no row was changed or added.
    EXPECT_EQ(ok("get_pacientes"), before);
}

} // namespace
} // namespace vurna::commands::testing
