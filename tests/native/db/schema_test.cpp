#include "db/database.h"
#include "temp_data_home.h"

#include <chrono>
#include <fstream>
#include <future>
#include <gtest/gtest.h>
#include <optional>
#include <sqlite3.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace vurna::db {
namespace {

using testing::TempDataHome;

// Every test starts from an empty data folder, so the first init_db in a test always creates the
// database from nothing.
class SchemaTest : public TempDataHome {
protected:
    // A failing init_db throws with the error's debug text, which gtest reports as the test's
    // failure, so tests need no result check of their own.
    DatabasePool start() {
        auto pool = init_db();
        if (!pool)
            throw std::runtime_error(pool.error().debug());
        return std::move(pool).value();
    }

    // One text per row: the row's columns joined by "|", NULL as "NULL".
    static std::vector<std::string> rows(const DatabasePool& pool, std::string_view sql) {
        std::vector<std::string> texts;
        // Each row becomes one string. For example, a row ('Ana', NULL) gives "Ana|NULL". A stored
        // text "NULL" would look the same as a real NULL.
        auto done = pool.fetch_all_rows(make_query(sql), [&](const Row& row) {
            std::string text;
            for (int column = 0; column < row.column_count(); ++column) {
                if (column > 0)
                    text += '|';
                text += row.type(column) == SqlType::Null ? std::string("NULL")
                                                          : std::string(row.text(column));
            }
            texts.push_back(std::move(text));
            return Result<void, DbError>();
        });
        // A query that fails throws with its display text, so a bad catalogue query shows SQLite's
        // message instead of a mismatched list.
        if (!done)
            throw std::runtime_error(done.error().display());
        return texts;
    }

    // Sizes the buffer from file_size and reads the whole file in binary, so tests can compare the
    // file byte for byte before and after a start.
    static std::string file_bytes(const std::filesystem::path& path) {
        std::string bytes(std::filesystem::file_size(path), '\0');
        std::ifstream(path, std::ios::binary).read(bytes.data(), std::streamsize(bytes.size()));
        return bytes;
    }
};

using Lines = std::vector<std::string>;

// The database lands at <XDG_DATA_HOME>/vurna/vurna.db, and database_path() reports that same
// path.
TEST_F(SchemaTest, FirstStartCreatesTheFolderTheFileTheTablesAndTheIndices) {
    const auto pool = start();
    EXPECT_TRUE(std::filesystem::is_regular_file(root() / "vurna" / "vurna.db"));
    EXPECT_EQ(database_path(), root() / "vurna" / "vurna.db");

    // SQLite makes sqlite_sequence together with the first AUTOINCREMENT table.
    EXPECT_EQ(rows(pool, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY rowid"),
              (Lines{"medico_perfil", "pacientes", "sqlite_sequence", "antecedentes", "consultas",
                     "recetas", "certificados", "citas"}));
    // "sql IS NOT NULL" leaves out SQLite's automatic indices, such as the one behind
    // antecedentes' UNIQUE column, whose sql is NULL. Ordering by rowid gives creation order.
    EXPECT_EQ(rows(pool, "SELECT name, tbl_name FROM sqlite_master WHERE type = 'index' AND sql "
                         "IS NOT NULL ORDER BY rowid"),
              (Lines{"idx_pacientes_nombre|pacientes", "idx_consultas_paciente|consultas",
                     "idx_citas_fecha|citas"}));
    // The patient name index is on apellido first, then nombre.
    EXPECT_EQ(rows(pool, "SELECT name FROM pragma_index_info('idx_pacientes_nombre') ORDER BY "
                         "seqno"),
              (Lines{"apellido", "nombre"}));
}

// Each column as "name|type|notnull|default|pk", in declaration order.
TEST_F(SchemaTest, ColumnsHaveTheirDeclaredTypesDefaultsAndKeys) {
    const auto pool = start();
    const std::vector<std::pair<std::string, Lines>> tables = {
        {"medico_perfil",
         {"id|INTEGER|0|1|1", "nombre|TEXT|1|NULL|0", "apellido|TEXT|1|NULL|0",
          "especialidad|TEXT|0|NULL|0", "matricula_ministerio_salud|TEXT|1|NULL|0",
          "telefono|TEXT|0|NULL|0", "email|TEXT|0|NULL|0", "direccion_consultorio|TEXT|0|NULL|0",
          "ciudad|TEXT|0|'Bolivia'|0", "membrete_tipo|TEXT|0|'texto'|0",
          "membrete_imagen_path|TEXT|0|NULL|0", "created_at|TEXT|0|datetime('now')|0",
          "updated_at|TEXT|0|datetime('now')|0"}},
        {"pacientes",
         {"id|INTEGER|0|NULL|1", "nombre|TEXT|1|NULL|0", "apellido|TEXT|1|NULL|0",
          "fecha_nacimiento|TEXT|0|NULL|0", "sexo|TEXT|0|NULL|0", "ci|TEXT|0|NULL|0",
          "telefono|TEXT|0|NULL|0", "email|TEXT|0|NULL|0", "direccion|TEXT|0|NULL|0",
          "ocupacion|TEXT|0|NULL|0", "contacto_emergencia|TEXT|0|NULL|0",
          "telefono_emergencia|TEXT|0|NULL|0", "activo|INTEGER|0|1|0",
          "created_at|TEXT|0|datetime('now')|0", "updated_at|TEXT|0|datetime('now')|0"}},
        {"antecedentes",
         {"id|INTEGER|0|NULL|1", "paciente_id|INTEGER|1|NULL|0", "alergias|TEXT|0|NULL|0",
          "enfermedades_cronicas|TEXT|0|NULL|0", "medicamentos_actuales|TEXT|0|NULL|0",
          "cirugias_previas|TEXT|0|NULL|0", "hospitalizaciones|TEXT|0|NULL|0",
          "tabaco|TEXT|0|'no'|0", "alcohol|TEXT|0|'no'|0", "actividad_fisica|TEXT|0|'sedentario'|0",
          "antecedentes_familiares|TEXT|0|NULL|0", "updated_at|TEXT|0|datetime('now')|0"}},
        {"consultas",
         {"id|INTEGER|0|NULL|1",
          "paciente_id|INTEGER|1|NULL|0",
          "fecha|TEXT|1|date('now')|0",
          "pa_sistolica|INTEGER|0|NULL|0",
          "pa_diastolica|INTEGER|0|NULL|0",
          "frecuencia_cardiaca|INTEGER|0|NULL|0",
          "temperatura|REAL|0|NULL|0",
          "saturacion_oxigeno|INTEGER|0|NULL|0",
          "frecuencia_respiratoria|INTEGER|0|NULL|0",
          "peso|REAL|0|NULL|0",
          "talla|REAL|0|NULL|0",
          "imc|REAL|0|NULL|0",
          "motivo_consulta|TEXT|0|NULL|0",
          "anamnesis|TEXT|0|NULL|0",
          "exploracion_fisica|TEXT|0|NULL|0",
          "diagnostico|TEXT|1|NULL|0",
          "cie10_codigo|TEXT|0|NULL|0",
          "tratamiento|TEXT|0|NULL|0",
          "observaciones|TEXT|0|NULL|0",
          "proxima_cita|TEXT|0|NULL|0",
          "created_at|TEXT|0|datetime('now')|0"}},
        {"recetas",
         {"id|INTEGER|0|NULL|1", "consulta_id|INTEGER|0|NULL|0", "paciente_id|INTEGER|1|NULL|0",
          "fecha|TEXT|1|date('now')|0", "medicamentos|TEXT|1|NULL|0",
          "indicaciones_generales|TEXT|0|NULL|0", "created_at|TEXT|0|datetime('now')|0"}},
        {"certificados",
         {"id|INTEGER|0|NULL|1", "paciente_id|INTEGER|1|NULL|0", "fecha|TEXT|1|date('now')|0",
          "texto_certificado|TEXT|1|NULL|0", "created_at|TEXT|0|datetime('now')|0"}},
        {"citas",
         {"id|INTEGER|0|NULL|1", "paciente_id|INTEGER|1|NULL|0", "fecha_hora|TEXT|1|NULL|0",
          "motivo|TEXT|0|NULL|0", "estado|TEXT|0|'programada'|0", "notas|TEXT|0|NULL|0",
          "created_at|TEXT|0|datetime('now')|0"}},
    };
    for (const auto& [table, columns] : tables) {
        // The table name is pasted into the SQL, and streaming it into the failure message shows
        // which table's list differed.
        EXPECT_EQ(rows(pool, "SELECT name, type, \"notnull\", dflt_value, pk FROM "
                             "pragma_table_info('" +
                                 table + "') ORDER BY cid"),
                  columns)
            << table;
    }
}

// The declarations that table_info does not show: AUTOINCREMENT, UNIQUE and the CHECKs.
TEST_F(SchemaTest, TableTextsCarryAutoincrementUniqueAndChecks) {
    const auto pool = start();
    // Each text only has to appear somewhere in the table's stored CREATE statement. The trailing
    // comma makes it match a whole column declaration, not just a prefix of a longer one.
    const std::vector<std::pair<std::string, std::string>> declarations = {
        {"medico_perfil", "id INTEGER PRIMARY KEY DEFAULT 1,"},
        {"pacientes", "id INTEGER PRIMARY KEY AUTOINCREMENT,"},
        {"pacientes", "sexo TEXT CHECK(sexo IN ('M','F','O')),"},
        {"antecedentes", "paciente_id INTEGER NOT NULL UNIQUE,"},
        {"antecedentes", "tabaco TEXT DEFAULT 'no' CHECK(tabaco IN ('no','ex','si')),"},
        {"antecedentes",
         "alcohol TEXT DEFAULT 'no' CHECK(alcohol IN ('no','ocasional','frecuente')),"},
        {"antecedentes", "actividad_fisica TEXT DEFAULT 'sedentario',"},
        {"consultas", "id INTEGER PRIMARY KEY AUTOINCREMENT,"},
        {"recetas", "id INTEGER PRIMARY KEY AUTOINCREMENT,"},
        {"certificados", "id INTEGER PRIMARY KEY AUTOINCREMENT,"},
        {"citas", "id INTEGER PRIMARY KEY AUTOINCREMENT,"},
        {"citas", "estado TEXT DEFAULT 'programada' CHECK(estado IN "
                  "('programada','completada','cancelada')),"},
    };
    for (const auto& [table, declaration] : declarations) {
        const auto sql = rows(pool, "SELECT sql FROM sqlite_master WHERE name = '" + table + "'");
        // Exactly one catalogue entry has each table's name, so sql[0] is that table's CREATE
        // text.
        ASSERT_EQ(sql.size(), 1u) << table;
        EXPECT_NE(sql[0].find(declaration), std::string::npos) << table << ": " << declaration;
    }
    // No other table carries a CHECK.
    EXPECT_EQ(rows(pool, "SELECT count(*) FROM sqlite_master WHERE sql LIKE '%CHECK%'"),
              Lines{"3"});
}

TEST_F(SchemaTest, ForeignKeysReferToPatientsAndConsultations) {
    const auto pool = start();
    EXPECT_EQ(rows(pool,
                   "SELECT m.name, f.\"from\", f.\"table\", f.\"to\", f.on_update, f.on_delete "
                   "FROM sqlite_master AS m, pragma_foreign_key_list(m.name) AS f "
                   "WHERE m.type = 'table' ORDER BY m.rowid, f.id DESC"),
              (Lines{"antecedentes|paciente_id|pacientes|id|NO ACTION|NO ACTION",
                     "consultas|paciente_id|pacientes|id|NO ACTION|NO ACTION",
                     "recetas|consulta_id|consultas|id|NO ACTION|NO ACTION",
                     "recetas|paciente_id|pacientes|id|NO ACTION|NO ACTION",
                     "certificados|paciente_id|pacientes|id|NO ACTION|NO ACTION",
                     "citas|paciente_id|pacientes|id|NO ACTION|NO ACTION"}));
}

TEST_F(SchemaTest, InitDbConfiguresTheRealBusyWaitAndForeignKeys) {
    const auto pool = start();
    EXPECT_EQ(pool.fetch_one_scalar(make_query("PRAGMA foreign_keys")).value(), 1);

    // A write waits for a lock that another program holds for more than a second: the
    // program's busy wait is seconds long, not SQLite's default of none.
    sqlite3* other = nullptr;
    // A separate raw connection to the same file. BEGIN EXCLUSIVE takes the write lock at once, so
    // any write from the pool must wait for it.
    ASSERT_EQ(sqlite3_open(database_path().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    // The write runs on its own thread so the test can watch it wait. The lambda captures pool by
    // reference, and waiting.get() below collects it while the pool still lives.
    auto waiting = std::async(std::launch::async, [&] {
        return pool.execute_statement(make_query("DELETE FROM citas WHERE id = 0"));
    });
    // Still unfinished after 1.5 seconds, so the busy wait is longer than that and not zero.
    EXPECT_EQ(waiting.wait_for(std::chrono::milliseconds(1500)), std::future_status::timeout);
    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    // Once the lock is gone the DELETE completes. It matches no row, since citas is empty, but
    // still succeeds.
    const auto deleted = waiting.get();
    EXPECT_TRUE(deleted) << deleted.error().display();

    // The defaults stay SQLite's: a rollback journal, no write-ahead log.
    EXPECT_EQ(rows(pool, "PRAGMA journal_mode"), Lines{"delete"});
}

TEST_F(SchemaTest, SecondStartChangesNothing) {
    {
        // The inner scope ends this pool before the file is read, so the bytes compared are those
        // left after it.
        const auto pool = start();
        ASSERT_TRUE(pool.execute_statement(
            make_query("INSERT INTO pacientes (nombre, apellido) VALUES ('Ana', 'Rojas')")));
    }
    const auto path = root() / "vurna" / "vurna.db";
    const auto before = file_bytes(path);
    // An empty file would make the later comparison meaningless.
    ASSERT_FALSE(before.empty());
    {
        const auto pool = start();
        EXPECT_EQ(rows(pool, "SELECT nombre, apellido FROM pacientes"), Lines{"Ana|Rojas"});
    }
    // In rollback-journal mode every write transaction changes the file's header, so equal bytes
    // show the second start wrote nothing while the data from the first stayed readable.
    EXPECT_EQ(file_bytes(path), before);
}

TEST_F(SchemaTest, PathWithPercentAndNonAsciiOpensThatVeryFile) {
    // The folder name holds percent escapes, non-ASCII letters, "?mode=ro" and "#x". These would
    // change meaning if the path were read as a URI.
    const auto data_home = root() / "datos %41%20 ñandú 日本?mode=ro#x";
    // Replaces the fixture's value for this test only, since TearDown restores the saved one.
    setenv("XDG_DATA_HOME", data_home.c_str(), 1);
    const auto pool = start();
    // The insert succeeding shows the file opened writable, despite "mode=ro" in its name.
    ASSERT_TRUE(pool.execute_statement(
        make_query("INSERT INTO pacientes (nombre, apellido) VALUES ('José', 'Núñez')")));
    EXPECT_TRUE(std::filesystem::is_regular_file(data_home / "vurna" / "vurna.db"));
    std::vector<std::filesystem::path> made;
    for (const auto& entry : std::filesystem::directory_iterator(root()))
        made.push_back(entry.path());
    // The root holds only the literal folder, and no folder from a decoded or cut-off name.
    EXPECT_EQ(made, std::vector<std::filesystem::path>{data_home});
}

// Sets or unsets an environment variable for one scope.
class ScopedVariable {
public:
    // The old value is copied into a string before setenv or unsetenv, which may invalidate the
    // pointer getenv returned. The name pointer is kept as given, so it must outlive the object,
    // as the string literals here do.
    ScopedVariable(const char* name, const char* value) : m_name(name) {
        if (const char* saved = std::getenv(name))
            m_saved = saved;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    // Restores the saved value, or unsets the variable if it had none before.
    ~ScopedVariable() {
        if (m_saved)
            setenv(m_name, m_saved->c_str(), 1);
        else
            unsetenv(m_name);
    }

private:
    const char* m_name;
    // Empty when the variable was unset before the scope began.
    std::optional<std::string> m_saved;
};

// database_path tries an absolute XDG_DATA_HOME first, then an absolute HOME with .local/share,
// then the current folder. It also makes the folder, as the is_directory check shows.
TEST_F(SchemaTest, DataFolderFallsBackToHomeThenTheCurrentFolder) {
    const auto home = root() / "home";
    const auto data = root() / "data";
    struct Case {
        // nullptr means the variable is unset for that case.
        const char* data_home;
        const char* home;
        std::filesystem::path expected;
    };
    // c_str pointers from data and home stay valid because both paths outlive the cases.
    const std::vector<Case> cases = {
        {data.c_str(), home.c_str(), data / "vurna" / "vurna.db"},
        // a relative or empty XDG_DATA_HOME is not used
        {"relative/data", home.c_str(), home / ".local" / "share" / "vurna" / "vurna.db"},
        {"", home.c_str(), home / ".local" / "share" / "vurna" / "vurna.db"},
        {nullptr, home.c_str(), home / ".local" / "share" / "vurna" / "vurna.db"},
        // neither variable is usable: the current folder
        {nullptr, "relative/home", std::filesystem::path(".") / "vurna" / "vurna.db"},
        {nullptr, nullptr, std::filesystem::path(".") / "vurna" / "vurna.db"},
    };
    const auto saved_folder = std::filesystem::current_path();
    // Working inside the temporary root makes the "./vurna" cases create their folder where
    // TearDown removes it.
    std::filesystem::current_path(root());
    for (const auto& [data_home, home_value, expected] : cases) {
        // Both variables are restored at the end of each iteration, so no case inherits another's
        // setting.
        ScopedVariable xdg("XDG_DATA_HOME", data_home);
        ScopedVariable home_variable("HOME", home_value);
        // The fallback is compared as the relative path "./vurna/vurna.db", not an absolute one.
        EXPECT_EQ(database_path(), expected) << (data_home ? data_home : "(unset)");
        EXPECT_TRUE(std::filesystem::is_directory(expected.parent_path()));
    }
    // The loop holds only EXPECTs, so this line is always reached and the next test starts in the
    // earlier folder.
    std::filesystem::current_path(saved_folder);
}

TEST_F(SchemaTest, FolderThatCannotBeMadeFailsTheStart) {
    // A plain file named vurna takes the folder's place. The temporary stream closes at the end of
    // the statement.
    std::ofstream(root() / "vurna") << "a file where the folder should be";
    const auto pool = init_db();
    ASSERT_FALSE(pool);
    // Code 14 is SQLite's "cannot open" result. display() gives the user text, and debug() gives
    // the structured form.
    EXPECT_EQ(pool.error().display(),
              "error returned from database: (code: 14) unable to open database file");
    EXPECT_EQ(pool.error().debug(),
              "Database(SqliteError { code: 14, message: \"unable to open database file\" })");
}

TEST_F(SchemaTest, FileThatIsNoDatabaseFailsTheStartAndStaysAsItWas) {
    const auto path = root() / "vurna" / "vurna.db";
    std::filesystem::create_directories(path.parent_path());
    // 4096 bytes of 'x' lack SQLite's file header, so the open fails with code 26.
    const std::string text(4096, 'x');
    std::ofstream(path, std::ios::binary) << text;
    const auto pool = init_db();
    ASSERT_FALSE(pool);
    EXPECT_EQ(pool.error().display(),
              "error returned from database: (code: 26) file is not a database");
    // Failing the start leaves the foreign file untouched.
    EXPECT_EQ(file_bytes(path), text);
}

TEST_F(SchemaTest, ConstraintsGiveSqliteErrorTexts) {
    const auto pool = start();
    // Patient 1 exists, so the CHECK cases below that use paciente_id 1 fail only on their CHECK
    // and not on a foreign key.
    ASSERT_TRUE(pool.execute_statement(
        make_query("INSERT INTO pacientes (nombre, apellido) VALUES ('Ana', 'Rojas')")));
    // 787, 275, 1299 and 2067 are SQLite's extended constraint codes, which the display text
    // includes.
    const auto fk = "error returned from database: (code: 787) FOREIGN KEY constraint failed";
    const auto check = "error returned from database: (code: 275) CHECK constraint failed";
    struct Case {
        const char* sql;
        // Only the first expected.size() characters of the display text are compared, because a
        // CHECK message may go on past the fixed start.
        std::string expected; // the whole display text, or its start for CHECKs
    };
    const std::vector<Case> cases = {
        // a patient that does not exist, in each table that refers to one
        {"INSERT INTO antecedentes (paciente_id) VALUES (99)", fk},
        {"INSERT INTO consultas (paciente_id, diagnostico) VALUES (99, 'x')", fk},
        {"INSERT INTO recetas (paciente_id, medicamentos) VALUES (99, '[]')", fk},
        {"INSERT INTO certificados (paciente_id, texto_certificado) VALUES (99, 'x')", fk},
        {"INSERT INTO citas (paciente_id, fecha_hora) VALUES (99, '2026-04-05T09:30:00')", fk},
        // a prescription whose consultation does not exist
        {"INSERT INTO recetas (consulta_id, paciente_id, medicamentos) VALUES (99, 1, '[]')", fk},
        // values outside each CHECK's list
        {"INSERT INTO pacientes (nombre, apellido, sexo) VALUES ('a', 'b', 'X')", check},
        {"INSERT INTO antecedentes (paciente_id, tabaco) VALUES (1, 'mucho')", check},
        {"INSERT INTO antecedentes (paciente_id, alcohol) VALUES (1, 'si')", check},
        {"INSERT INTO citas (paciente_id, fecha_hora, estado) VALUES (1, 'x', 'hecha')", check},
        // a required text left out
        {"INSERT INTO pacientes (nombre) VALUES ('a')",
         "error returned from database: (code: 1299) NOT NULL constraint failed: "
         "pacientes.apellido"},
    };
    for (const auto& [sql, expected] : cases) {
        const auto outcome = pool.execute_statement(make_query(sql));
        ASSERT_FALSE(outcome) << sql;
        EXPECT_EQ(outcome.error().display().substr(0, expected.size()), expected) << sql;
    }
    // No failed insert left a row behind.
    EXPECT_EQ(pool.fetch_one_scalar(make_query("SELECT count(*) FROM citas")).value(), 0);
}

TEST_F(SchemaTest, SecondHistoryOfOnePatientFailsOnUnique) {
    const auto pool = start();
    ASSERT_TRUE(pool.execute_statement(
        make_query("INSERT INTO pacientes (nombre, apellido) VALUES ('Ana', 'Rojas')")));
    ASSERT_TRUE(
        pool.execute_statement(make_query("INSERT INTO antecedentes (paciente_id) VALUES (1)")));
    const auto second =
        pool.execute_statement(make_query("INSERT INTO antecedentes (paciente_id) VALUES (1)"));
    ASSERT_FALSE(second);
    EXPECT_EQ(second.error().display(), "error returned from database: (code: 2067) UNIQUE "
                                        "constraint failed: antecedentes.paciente_id");
}

// A DEFAULT applies only when the column is left out of the INSERT. An explicit NULL is stored as
// NULL wherever the column allows it.
TEST_F(SchemaTest, LeftOutColumnsTakeTheirDefaultsAndExplicitNullsStayNull) {
    const auto pool = start();
    const std::vector<const char*> inserts = {
        "INSERT INTO medico_perfil (nombre, apellido, matricula_ministerio_salud) "
        "VALUES ('Eva', 'Paz', 'M-1')",
        "INSERT INTO pacientes (nombre, apellido) VALUES ('Ana', 'Rojas')",
        "INSERT INTO pacientes (nombre, apellido, sexo, activo, created_at, updated_at) "
        "VALUES ('Luis', 'Mena', NULL, NULL, NULL, NULL)",
        "INSERT INTO antecedentes (paciente_id) VALUES (1)",
        "INSERT INTO antecedentes (paciente_id, tabaco, alcohol, actividad_fisica, updated_at) "
        "VALUES (2, NULL, NULL, NULL, NULL)",
        "INSERT INTO consultas (paciente_id, diagnostico) VALUES (1, 'gripe')",
        "INSERT INTO recetas (paciente_id, medicamentos) VALUES (1, '[]')",
        "INSERT INTO certificados (paciente_id, texto_certificado) VALUES (1, 'apto')",
        "INSERT INTO citas (paciente_id, fecha_hora) VALUES (1, '2026-04-05T09:30:00')",
        "INSERT INTO citas (paciente_id, fecha_hora, estado, created_at) "
        "VALUES (1, '2026-04-06T09:30:00', NULL, NULL)",
    };
    for (const auto* sql : inserts)
        ASSERT_TRUE(pool.execute_statement(make_query(sql))) << sql;

    // True when created_at is already in datetime()'s canonical form and lies within 60 seconds of
    // now. strftime('%s') gives seconds since the epoch.
    const auto now = "datetime(created_at) = created_at AND "
                     "abs(strftime('%s', created_at) - strftime('%s', 'now')) < 60";
    // medico_perfil's id comes from DEFAULT 1, not from a counter.
    EXPECT_EQ(rows(pool, std::string("SELECT id, ciudad, membrete_tipo, ") + now +
                             ", updated_at = created_at FROM medico_perfil"),
              Lines{"1|Bolivia|texto|1|1"});
    EXPECT_EQ(rows(pool, std::string("SELECT id, activo, ") + now +
                             ", updated_at = created_at FROM pacientes WHERE id = 1"),
              Lines{"1|1|1|1"});
    EXPECT_EQ(rows(pool, "SELECT sexo, activo, created_at, updated_at FROM pacientes WHERE "
                         "id = 2"),
              Lines{"NULL|NULL|NULL|NULL"});
    // The second history was given NULLs, so its updated_at test yields 0.
    EXPECT_EQ(rows(pool, "SELECT tabaco, alcohol, actividad_fisica, updated_at IS NOT NULL "
                         "FROM antecedentes ORDER BY id"),
              (Lines{"no|no|sedentario|1", "NULL|NULL|NULL|0"}));
    EXPECT_EQ(rows(pool, std::string("SELECT fecha = date('now'), ") + now + " FROM consultas"),
              Lines{"1|1"});
    EXPECT_EQ(rows(pool, "SELECT fecha = date('now'), consulta_id FROM recetas"), Lines{"1|NULL"});
    EXPECT_EQ(rows(pool, "SELECT fecha = date('now') FROM certificados"), Lines{"1"});
    EXPECT_EQ(rows(pool, "SELECT estado, created_at IS NOT NULL FROM citas ORDER BY id"),
              (Lines{"programada|1", "NULL|0"}));
    // AUTOINCREMENT keeps its counters in sqlite_sequence.
    EXPECT_EQ(rows(pool, "SELECT name, seq FROM sqlite_sequence ORDER BY name"),
              (Lines{"antecedentes|2", "certificados|1", "citas|2", "consultas|1", "pacientes|2",
                     "recetas|1"}));
}

} // namespace
} // namespace vurna::db
