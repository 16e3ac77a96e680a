/*
 * Builds a reproducible SQLite database for the benchmarks and caches it on disk. cached_fixture
 * names the file after the format, seed and row counts. When that file is absent, it runs generate
 * into a .partial file and renames it once it is complete. generate applies the program's schema,
 * then fills the profile, patients, histories, consultations, prescriptions and appointments in
 * that order from one Random, so each table's draws depend on every draw before it. The
 * consultation owners are handed on so that each prescription names the patient of its
 * consultation, and install_working_copy copies a cached file to where the program opens its
 * database.
 */
#include "bench/fixture.h"

#include "bench/random.h"
#include "bench/text.h"
#include "db/database.h"

#include <array>
#include <chrono>
#include <memory>
#include <sqlite3.h>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vurna::bench {

namespace {

// Bumped whenever the generated rows change, so that an older cached file is not reused.
constexpr int FIXTURE_FORMAT = 1;

// Word lists that the generators pick from. Each pick takes next() % N, so changing a list's
// length or order changes every later row drawn from the same seed.
constexpr std::array<std::string_view, 40> NOMBRES{
    "Ana",    "María",  "José",   "Juan",      "Luis",    "Carmen",    "Sofía",   "Lucía",
    "Martín", "Andrés", "Inés",   "Ramón",     "Jesús",   "Ángel",     "Begoña",  "Mariana",
    "Juana",  "Diana",  "Susana", "Adriana",   "Daniela", "Fabiana",   "Tatiana", "Julián",
    "Óscar",  "Raúl",   "Iván",   "Héctor",    "Rubén",   "Verónica",  "Mónica",  "Noemí",
    "Zoé",    "Elías",  "Tomás",  "Sebastián", "Nicolás", "Valentina", "Camila",  "Rocío"};

constexpr std::array<std::string_view, 40> APELLIDOS{
    "Pérez",   "González", "Rodríguez", "Fernández", "López",   "Martínez", "Sánchez",
    "Gómez",   "Díaz",     "Hernández", "Álvarez",   "Jiménez", "Ruiz",     "Moreno",
    "Muñoz",   "Romero",   "Alonso",    "Gutiérrez", "Navarro", "Torres",   "Domínguez",
    "Vázquez", "Ramos",    "Ramírez",   "Serrano",   "Suárez",  "Castro",   "Núñez",
    "Santana", "Quispe",   "Mamani",    "Condori",   "Choque",  "Flores",   "Vargas",
    "Mendoza", "Rojas",    "Peñaranda", "Aramayo",   "Villca"};

// Suffixes of the identity numbers built in insert_pacientes, appended after a space, as in
// "4830122 LP".
constexpr std::array<std::string_view, 9> EXTENSIONES_CI{"LP", "CB", "SC", "OR", "PT",
                                                         "CH", "TJ", "BE", "PD"};
constexpr std::array<std::string_view, 10> OCUPACIONES{
    "Estudiante", "Comerciante", "Docente",  "Ingeniera", "Agricultor",
    "Enfermera",  "Chofer",      "Jubilado", "Contadora", "Albañil"};
constexpr std::array<std::string_view, 8> CALLES{"Av. 6 de Agosto", "Calle Sucre", "Av. Arce",
                                                 "Calle Potosí",    "Av. Busch",   "Calle Comercio",
                                                 "Av. Ballivián",   "Calle Jaén"};
constexpr std::array<std::string_view, 10> MOTIVOS{"Dolor de cabeza persistente",
                                                   "Control de presión arterial",
                                                   "Tos y fiebre",
                                                   "Dolor abdominal",
                                                   "Control de diabetes",
                                                   "Dolor lumbar",
                                                   "Revisión general",
                                                   "Mareos ocasionales",
                                                   "Erupción en la piel",
                                                   "Seguimiento de tratamiento"};
// Kept index-aligned with CIE10: insert_consultas draws one index and reads both arrays with it,
// so entry 3 of one is paired with entry 3 of the other.
constexpr std::array<std::string_view, 10> DIAGNOSTICOS{"Hipertensión arterial esencial",
                                                        "Rinofaringitis aguda",
                                                        "Gastritis crónica",
                                                        "Diabetes mellitus tipo 2",
                                                        "Lumbalgia mecánica",
                                                        "Migraña sin aura",
                                                        "Infección urinaria",
                                                        "Dermatitis de contacto",
                                                        "Anemia ferropénica",
                                                        "Ansiedad generalizada"};
constexpr std::array<std::string_view, 10> CIE10{"I10",   "J00",   "K29.5", "E11.9", "M54.5",
                                                 "G43.0", "N39.0", "L25.9", "D50.9", "F41.1"};
constexpr std::array<std::string_view, 8> MEDICAMENTOS{
    "Paracetamol 500 mg", "Ibuprofeno 400 mg",  "Omeprazol 20 mg",  "Metformina 850 mg",
    "Losartán 50 mg",     "Amoxicilina 500 mg", "Loratadina 10 mg", "Diclofenaco 50 mg"};
constexpr std::array<std::string_view, 4> FRASES{
    "Paciente refiere molestias desde hace tres días, sin otros síntomas asociados. ",
    "Niega alergias conocidas; cumple el tratamiento indicado en la última visita. ",
    "Se explica la importancia de la dieta, la hidratación y el reposo relativo. ",
    "Exploración sin hallazgos de alarma; se sugiere control en dos semanas. "};

// Days since 2025-01-01 as a calendar date "YYYY-MM-DD"; the fixture spans two years.
constexpr int DAYS_SPANNED = 730;

// Adds `day` to 2025-01-01 with chrono's calendar types, so month lengths and leap years come from
// the library. Day 0 gives "2025-01-01", day 59 gives "2025-03-01", and day 729, the last that
// DAYS_SPANNED allows, gives "2026-12-31".
std::string calendar_date(int day) {
    using namespace std::chrono;
    const year_month_day date{sys_days{2025y / January / 1} + days{day}};
    // Zero-pads a value below 10, so 3 becomes "03" while 12 stays "12".
    auto two = [](unsigned value) {
        return std::string(value < 10 ? "0" : "") + std::to_string(value);
    };
    return std::to_string(static_cast<int>(date.year())) + "-" +
           two(static_cast<unsigned>(date.month())) + "-" + two(static_cast<unsigned>(date.day()));
}

// Built from three draws: a year in 1940..2020, a month written as "0" plus 1..9, and a day
// written as "1" plus 0..9. Every date therefore falls on the 10th to 19th of January to
// September, as in "1987-06-15".
std::string birth_date(Random& random) {
    return std::to_string(random.between(1940, 2020)) + "-0" +
           std::to_string(random.between(1, 9)) + "-1" + std::to_string(random.between(0, 9));
}

// Joins `count` picks from FRASES; each phrase ends in a space, so the result keeps a trailing
// space.
std::string sentences(Random& random, int count) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += random.pick(FRASES);
    return text;
}

// Deleters that let unique_ptr close the connection and finalize the statement on every exit path,
// including a throw part way through generation.
struct SqliteCloser {
    void operator()(sqlite3* handle) const { sqlite3_close_v2(handle); }
};
struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};

// One prepared insert, bound column by column and stepped once per row.
class Insert {
public:
    // Prepares `sql` once and throws with SQLite's message on failure. The statement is finalized
    // when the Insert goes out of scope.
    Insert(sqlite3* handle, const char* sql) : m_handle(handle) {
        sqlite3_stmt* raw = nullptr;
        if (sqlite3_prepare_v2(handle, sql, -1, &raw, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string("fixture: ") + sqlite3_errmsg(handle));
        m_statement.reset(raw);
    }
    // Each binder takes the next parameter number, starting at 1 after construction or run, so
    // calls must follow the order of the placeholders. SQLITE_TRANSIENT makes SQLite copy the
    // text, which is needed because callers pass temporaries such as birth_date(random) that are
    // gone before run steps the statement.
    Insert& text(std::string_view value) {
        sqlite3_bind_text64(m_statement.get(), ++m_index, value.data(), value.size(),
                            SQLITE_TRANSIENT, SQLITE_UTF8);
        return *this;
    }
    Insert& integer(std::int64_t value) {
        sqlite3_bind_int64(m_statement.get(), ++m_index, value);
        return *this;
    }
    Insert& real(double value) {
        sqlite3_bind_double(m_statement.get(), ++m_index, value);
        return *this;
    }
    Insert& null() {
        sqlite3_bind_null(m_statement.get(), ++m_index);
        return *this;
    }
    // Steps once and throws unless the insert finishes with SQLITE_DONE. Resetting the statement
    // and setting the index back to 0 let the same statement take the next row; bindings are not
    // cleared, but every row in this file rebinds every parameter.
    void run() {
        if (sqlite3_step(m_statement.get()) != SQLITE_DONE)
            throw std::runtime_error(std::string("fixture: ") + sqlite3_errmsg(m_handle));
        sqlite3_reset(m_statement.get());
        m_index = 0;
    }

private:
    sqlite3* m_handle;
    std::unique_ptr<sqlite3_stmt, StatementFinalizer> m_statement;
    int m_index = 0;
};

// Runs one or more statements with no row callback and turns any failure into an exception
// carrying SQLite's message.
void exec(sqlite3* handle, const char* sql) {
    if (sqlite3_exec(handle, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        throw std::runtime_error(std::string("fixture: ") + sqlite3_errmsg(handle));
}

// Draws one patient per id from 1 to size.pacientes. The id appears only in the email and in the
// comparison with PATIENT_WITH_200_CONSULTAS. The other generators refer to patients as
// 1..pacientes, which matches these rows only if they receive ids in insertion order.
void insert_pacientes(sqlite3* handle, Random& random, const FixtureSize& size) {
    Insert insert(handle, "INSERT INTO pacientes (nombre, apellido, fecha_nacimiento, sexo, ci, "
                          "telefono, email, direccion, ocupacion, contacto_emergencia, "
                          "telefono_emergencia, activo) VALUES (?,?,?,?,?,?,?,?,?,?,?,?)");
    for (int id = 1; id <= size.pacientes; ++id) {
        const std::string nombre(random.pick(NOMBRES));
        // The surname is two independent picks joined by a space, so the same surname can appear
        // twice.
        const std::string apellido =
            std::string(random.pick(APELLIDOS)) + " " + std::string(random.pick(APELLIDOS));
        const std::string ci = std::to_string(random.between(1'000'000, 14'999'999)) + " " +
                               std::string(random.pick(EXTENSIONES_CI));
        // The patient with 200 consultations is always active; any other patient is inactive when
        // chance(10) holds, about one in ten.
        const bool activo = id == PATIENT_WITH_200_CONSULTAS || !random.chance(10);
        insert.text(nombre).text(apellido).text(birth_date(random));
        insert.text(random.chance(50) ? "F" : "M").text(ci);
        // Phone numbers are "7" followed by seven digits, eight in all, while the emergency phone
        // below starts with "6".
        insert.text(concat({"7", std::to_string(random.between(1'000'000, 9'999'999))}));
        if (random.chance(60))
            insert.text(concat({"paciente", std::to_string(id), "@correo.bo"}));
        else
            insert.null();
        insert.text(std::string(random.pick(CALLES)) + " Nº " +
                    std::to_string(random.between(1, 2500)));
        insert.text(random.pick(OCUPACIONES));
        insert.text(std::string(random.pick(NOMBRES)) + " " + std::string(random.pick(APELLIDOS)));
        insert.text(concat({"6", std::to_string(random.between(1'000'000, 9'999'999))}));
        insert.integer(activo ? 1 : 0).run();
    }
}

// Writes a history for every third patient: ids 1, 4, 7 and so on, which includes
// PATIENT_WITH_200_CONSULTAS. A fixture of 300 patients gets 100 rows.
void insert_antecedentes(sqlite3* handle, Random& random, const FixtureSize& size) {
    Insert insert(handle, "INSERT INTO antecedentes (paciente_id, alergias, enfermedades_cronicas, "
                          "medicamentos_actuales, tabaco, alcohol, actividad_fisica) "
                          "VALUES (?,?,?,?,?,?,?)");
    for (int id = 1; id <= size.pacientes; id += 3) {
        insert.integer(id).text(random.chance(20) ? "Penicilina" : "Ninguna conocida");
        insert.text(random.pick(DIAGNOSTICOS)).text(random.pick(MEDICAMENTOS));
        insert.text(random.chance(15) ? "si" : "no").text(random.chance(30) ? "ocasional" : "no");
        insert.text(random.chance(40) ? "moderada" : "sedentario").run();
    }
}

// Returns the patient of each consultation, by consultation id - 1.
std::vector<std::int32_t> insert_consultas(sqlite3* handle, Random& random,
                                           const FixtureSize& size) {
    // The returned vector has one entry per row in insertion order. insert_recetas indexes it with
    // consulta id - 1, which relies on the consultations receiving ids 1..consultas.
    Insert insert(handle,
                  "INSERT INTO consultas (paciente_id, fecha, pa_sistolica, pa_diastolica, "
                  "frecuencia_cardiaca, temperatura, saturacion_oxigeno, frecuencia_respiratoria, "
                  "peso, talla, imc, motivo_consulta, anamnesis, exploracion_fisica, diagnostico, "
                  "cie10_codigo, tratamiento, observaciones, proxima_cita) "
                  "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
    std::vector<std::int32_t> owners;
    owners.reserve(static_cast<std::size_t>(size.consultas));
    // The 200 consultations of one patient are spread through the table like any others.
    const int spacing = size.consultas / 200;
    // Rows 0, spacing, 2*spacing and so on go to that patient until 200 have been placed, and
    // every other row redraws until it gets a different patient, so the count is exactly 200. With
    // 2,000 consultations the spacing is 10 and rows 0, 10 … 1990 belong to patient 7. With 2,005,
    // row 2000 would be the 201st, so the row / spacing < 200 test sends it to the random branch.
    for (int row = 0; row < size.consultas; ++row) {
        std::int64_t paciente = 0;
        if (row % spacing == 0 && row / spacing < 200) {
            paciente = PATIENT_WITH_200_CONSULTAS;
        } else {
            do
                paciente = random.between(1, size.pacientes);
            while (paciente == PATIENT_WITH_200_CONSULTAS);
        }
        owners.push_back(static_cast<std::int32_t>(paciente));
        // Weight is 45.0..110.0 kg in tenths and height 1.45..1.95 m in hundredths. The body-mass
        // index bound below is computed from them, so 70.0 kg at 1.75 m gives 22.86.
        const double peso = static_cast<double>(random.between(450, 1100)) / 10.0;
        const double talla = static_cast<double>(random.between(145, 195)) / 100.0;
        insert.integer(paciente).text(
            calendar_date(static_cast<int>(random.between(0, DAYS_SPANNED - 1))));
        insert.integer(random.between(100, 160)).integer(random.between(60, 100));
        insert.integer(random.between(55, 110))
            .real(static_cast<double>(random.between(360, 390)) / 10.0);
        insert.integer(random.between(88, 99)).integer(random.between(12, 22));
        insert.real(peso).real(talla).real(peso / (talla * talla));
        insert.text(random.pick(MOTIVOS)).text(sentences(random, 2)).text(sentences(random, 1));
        // One index serves both arrays, so the diagnosis text and its CIE-10 code stay paired,
        // which separate picks from each array would not keep.
        const auto diagnostico = random.next() % DIAGNOSTICOS.size();
        insert.text(DIAGNOSTICOS[diagnostico]).text(CIE10[diagnostico]);
        insert.text(std::string(random.pick(MEDICAMENTOS)) + " cada 8 horas por 5 días");
        if (random.chance(30))
            insert.text(sentences(random, 1));
        else
            insert.null();
        // The next appointment date is drawn from the same two years independently of the
        // consultation date, so it can fall before it.
        if (random.chance(40))
            insert.text(calendar_date(static_cast<int>(random.between(0, DAYS_SPANNED - 1))));
        else
            insert.null();
        insert.run();
    }
    return owners;
}

// Each prescription draws a consultation id in 1..consultas and takes that consultation's patient
// from consulta_owners. The two columns therefore agree even in the fifth of rows where chance(80)
// fails and consulta_id is bound as NULL.
void insert_recetas(sqlite3* handle, Random& random, const FixtureSize& size,
                    const std::vector<std::int32_t>& consulta_owners) {
    Insert insert(handle, "INSERT INTO recetas (consulta_id, paciente_id, fecha, medicamentos, "
                          "indicaciones_generales) VALUES (?,?,?,?,?)");
    for (int row = 0; row < size.recetas; ++row) {
        const auto consulta = random.between(1, static_cast<std::int64_t>(consulta_owners.size()));
        const std::int32_t paciente = consulta_owners[static_cast<std::size_t>(consulta - 1)];
        if (random.chance(80))
            insert.integer(consulta);
        else
            insert.null();
        insert.integer(paciente).text(
            calendar_date(static_cast<int>(random.between(0, DAYS_SPANNED - 1))));
        // Builds a JSON array of one to three objects by hand, such as [{"nombre":"Omeprazol 20
        // mg",...}]. Only the medicine name varies, and the list entries contain no quote or
        // backslash, so nothing is escaped.
        std::string medicamentos = "[";
        const auto items = random.between(1, 3);
        for (std::int64_t item = 0; item < items; ++item) {
            if (item > 0)
                medicamentos += ",";
            medicamentos +=
                concat({"{\"nombre\":\"", random.pick(MEDICAMENTOS),
                        "\",\"dosis\":\"1 comprimido\",\"frecuencia\":\"cada 8 "
                        "horas\",\"duracion\":\"5 días\",\"indicaciones\":\"después de comer\"}"});
        }
        medicamentos += "]";
        insert.text(medicamentos);
        if (random.chance(50))
            insert.text("Reposo relativo y abundante líquido.");
        else
            insert.null();
        insert.run();
    }
}

void insert_citas(sqlite3* handle, Random& random, const FixtureSize& size) {
    Insert insert(
        handle,
        "INSERT INTO citas (paciente_id, fecha_hora, motivo, estado, notas) VALUES (?,?,?,?,?)");
    constexpr std::array<std::string_view, 3> ESTADOS{"programada", "completada", "cancelada"};
    for (int row = 0; row < size.citas; ++row) {
        // Slots count half hours from midnight: slot 16 is 08:00, slot 19 is 09:30 and slot 37 is
        // 18:30. The hour is slot / 2, padded to two digits, and an odd slot adds the half hour.
        const auto slot = random.between(16, 37); // half hours from 08:00 to 18:30
        const auto hour = slot / 2;
        std::string fecha_hora =
            calendar_date(static_cast<int>(random.between(0, DAYS_SPANNED - 1))) + "T" +
            (hour < 10 ? "0" : "") + std::to_string(hour) + (slot % 2 == 0 ? ":00:00" : ":30:00");
        // Appointments pick any patient with no tie to the consultations. Their dates cover the
        // same two years, which include the week between WEEK_START and WEEK_END.
        insert.integer(random.between(1, size.pacientes)).text(fecha_hora);
        insert.text(random.pick(MOTIVOS)).text(random.pick(ESTADOS));
        if (random.chance(25))
            insert.text("Traer resultados de laboratorio.");
        else
            insert.null();
        insert.run();
    }
}

// The single profile row, with id 1, is written as a literal statement because it has no drawn
// fields.
void insert_perfil(sqlite3* handle) {
    exec(handle, "INSERT INTO medico_perfil (id, nombre, apellido, especialidad, "
                 "matricula_ministerio_salud, telefono, email, direccion_consultorio, ciudad) "
                 "VALUES (1, 'Verónica', 'Peñaranda Quispe', 'Medicina General', 'MP-12345', "
                 "'71234567', 'consultorio@correo.bo', 'Av. 6 de Agosto Nº 2040', 'La Paz')");
}

// Deletes any file already at `path` first, so a .partial left by an interrupted run is started
// over rather than added to.
void generate(const std::filesystem::path& path, std::uint64_t seed, const FixtureSize& size) {
    std::filesystem::remove(path);
    sqlite3* raw = nullptr;
    const int opened =
        sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // The handle is owned before the result is checked, so it is closed on the failing path too,
    // where SQLite may still have allocated one.
    std::unique_ptr<sqlite3, SqliteCloser> handle(raw);
    if (opened != SQLITE_OK)
        throw std::runtime_error("fixture: cannot create " + path.string());
    exec(handle.get(), std::string(db::SCHEMA_SQL).c_str());
    // The file is thrown away if generation fails, so it needs no journal.
    exec(handle.get(), "PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF; BEGIN");
    Random random(seed);
    insert_perfil(handle.get());
    insert_pacientes(handle.get(), random, size);
    insert_antecedentes(handle.get(), random, size);
    const auto owners = insert_consultas(handle.get(), random, size);
    insert_recetas(handle.get(), random, size, owners);
    insert_citas(handle.get(), random, size);
    // user_version records FIXTURE_FORMAT inside the same transaction, so the mark is committed
    // together with the rows.
    exec(handle.get(), concat({"PRAGMA user_version = ", std::to_string(FIXTURE_FORMAT)}).c_str());
    exec(handle.get(), "COMMIT");
}

} // namespace

// Returns the default counts declared in FixtureSize.
FixtureSize full_fixture() {
    return {};
}

// Small enough for a quick run, yet 2,000 consultations still give a spacing of 10 for the 200
// consultations of patient 7.
FixtureSize smoke_fixture() {
    return {.pacientes = 300, .consultas = 2'000, .recetas = 500, .citas = 400};
}

// The file name carries every input that changes the rows, so a different seed, size or
// FIXTURE_FORMAT never reuses an old file. For example, seed 42 at smoke size gives
// "fixture-v1-s42-300-2000-500-400.db". An existing file is returned as is, without checking its
// content.
std::filesystem::path cached_fixture(const std::filesystem::path& cache_dir, std::uint64_t seed,
                                     const FixtureSize& size) {
    const auto name =
        concat({"fixture-v", std::to_string(FIXTURE_FORMAT), "-s", std::to_string(seed), "-",
                std::to_string(size.pacientes), "-", std::to_string(size.consultas), "-",
                std::to_string(size.recetas), "-", std::to_string(size.citas), ".db"});
    const auto path = cache_dir / name;
    if (std::filesystem::exists(path))
        return path;
    std::filesystem::create_directories(cache_dir);
    // Written under another name and renamed, so that an interrupted run leaves no half file.
    auto partial = path;
    partial += ".partial";
    // generate throws on any failure, so the rename is reached only after a commit; on failure the
    // .partial stays behind until the next generate deletes it.
    generate(partial, seed, size);
    std::filesystem::rename(partial, path);
    return path;
}

// Copies `fixture` over any existing vurna.db in <data_home>/vurna, creating the folder first.
std::filesystem::path install_working_copy(const std::filesystem::path& fixture,
                                           const std::filesystem::path& data_home) {
    const auto folder = data_home / "vurna";
    std::filesystem::create_directories(folder);
    const auto copy = folder / "vurna.db";
    // A journal left beside an earlier copy is deleted first, since SQLite could treat it as a hot
    // journal and roll it back into the fresh copy when the program opens it.
    std::filesystem::remove(folder / "vurna.db-journal");
    std::filesystem::copy_file(fixture, copy, std::filesystem::copy_options::overwrite_existing);
    return copy;
}

} // namespace vurna::bench
