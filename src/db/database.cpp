/*
 * Holds the schema text and the location of the database file, and opens the program's pool on
 * that file. init_db fills PoolOptions with defaults apart from the file, lets DatabasePool::open
 * prove one connection, then runs SCHEMA_SQL on a lent connection. An error from either step comes
 * back as its DbError. A folder that could not be created shows up as the open error.
 */
#include "db/database.h"

#include "runtime/data_folder.h"

#include <system_error>

namespace vurna::db {

// Each statement uses IF NOT EXISTS, so the script runs on every start. On an existing file it
// changes nothing, which also means a column added here never reaches a table created earlier. The
// FOREIGN KEY clauses are enforced because each connection turns foreign_keys on when it opens.
// The UNIQUE paciente_id keeps one antecedentes row per patient, and the CHECK lists reject any
// other codes.
const std::string_view SCHEMA_SQL = R"sql(
CREATE TABLE IF NOT EXISTS medico_perfil (
    id INTEGER PRIMARY KEY DEFAULT 1,
    nombre TEXT NOT NULL,
    apellido TEXT NOT NULL,
    especialidad TEXT,
    matricula_ministerio_salud TEXT NOT NULL,
    telefono TEXT,
    email TEXT,
    direccion_consultorio TEXT,
    ciudad TEXT DEFAULT 'Bolivia',
    membrete_tipo TEXT DEFAULT 'texto',
    membrete_imagen_path TEXT,
    created_at TEXT DEFAULT (datetime('now')),
    updated_at TEXT DEFAULT (datetime('now'))
);

CREATE TABLE IF NOT EXISTS pacientes (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    nombre TEXT NOT NULL,
    apellido TEXT NOT NULL,
    fecha_nacimiento TEXT,
    sexo TEXT CHECK(sexo IN ('M','F','O')),
    ci TEXT,
    telefono TEXT,
    email TEXT,
    direccion TEXT,
    ocupacion TEXT,
    contacto_emergencia TEXT,
    telefono_emergencia TEXT,
    activo INTEGER DEFAULT 1,
    created_at TEXT DEFAULT (datetime('now')),
    updated_at TEXT DEFAULT (datetime('now'))
);

CREATE TABLE IF NOT EXISTS antecedentes (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    paciente_id INTEGER NOT NULL UNIQUE,
    alergias TEXT,
    enfermedades_cronicas TEXT,
    medicamentos_actuales TEXT,
    cirugias_previas TEXT,
    hospitalizaciones TEXT,
    tabaco TEXT DEFAULT 'no' CHECK(tabaco IN ('no','ex','si')),
    alcohol TEXT DEFAULT 'no' CHECK(alcohol IN ('no','ocasional','frecuente')),
    actividad_fisica TEXT DEFAULT 'sedentario',
    antecedentes_familiares TEXT,
    updated_at TEXT DEFAULT (datetime('now')),
    FOREIGN KEY (paciente_id) REFERENCES pacientes(id)
);

CREATE TABLE IF NOT EXISTS consultas (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    paciente_id INTEGER NOT NULL,
    fecha TEXT NOT NULL DEFAULT (date('now')),
    pa_sistolica INTEGER,
    pa_diastolica INTEGER,
    frecuencia_cardiaca INTEGER,
    temperatura REAL,
    saturacion_oxigeno INTEGER,
    frecuencia_respiratoria INTEGER,
    peso REAL,
    talla REAL,
    imc REAL,
    motivo_consulta TEXT,
    anamnesis TEXT,
    exploracion_fisica TEXT,
    diagnostico TEXT NOT NULL,
    cie10_codigo TEXT,
    tratamiento TEXT,
    observaciones TEXT,
    proxima_cita TEXT,
    created_at TEXT DEFAULT (datetime('now')),
    FOREIGN KEY (paciente_id) REFERENCES pacientes(id)
);

CREATE TABLE IF NOT EXISTS recetas (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    consulta_id INTEGER,
    paciente_id INTEGER NOT NULL,
    fecha TEXT NOT NULL DEFAULT (date('now')),
    medicamentos TEXT NOT NULL,
    indicaciones_generales TEXT,
    created_at TEXT DEFAULT (datetime('now')),
    FOREIGN KEY (consulta_id) REFERENCES consultas(id),
    FOREIGN KEY (paciente_id) REFERENCES pacientes(id)
);

CREATE TABLE IF NOT EXISTS certificados (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    paciente_id INTEGER NOT NULL,
    fecha TEXT NOT NULL DEFAULT (date('now')),
    texto_certificado TEXT NOT NULL,
    created_at TEXT DEFAULT (datetime('now')),
    FOREIGN KEY (paciente_id) REFERENCES pacientes(id)
);

CREATE TABLE IF NOT EXISTS citas (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    paciente_id INTEGER NOT NULL,
    fecha_hora TEXT NOT NULL,
    motivo TEXT,
    estado TEXT DEFAULT 'programada' CHECK(estado IN ('programada','completada','cancelada')),
    notas TEXT,
    created_at TEXT DEFAULT (datetime('now')),
    FOREIGN KEY (paciente_id) REFERENCES pacientes(id)
);

CREATE INDEX IF NOT EXISTS idx_pacientes_nombre ON pacientes(apellido, nombre);
CREATE INDEX IF NOT EXISTS idx_consultas_paciente ON consultas(paciente_id);
CREATE INDEX IF NOT EXISTS idx_citas_fecha ON citas(fecha_hora);
)sql";

std::filesystem::path database_path() {
    const auto folder = user_data_folder() / "vurna";
    std::error_code ignored; // opening the file reports a folder that could not be made
    // The error_code overload does not throw, and a folder that already exists is no error.
    std::filesystem::create_directories(folder, ignored);
    return folder / "vurna.db";
}

Result<DatabasePool, DbError> init_db() {
    PoolOptions options;
    options.file = database_path();
    auto pool = DatabasePool::open(std::move(options));
    // A failed open is returned as it came, keeping its DbError.
    if (!pool)
        return pool;
    // Runs on a connection lent by the pool and waits for it. On failure the pool goes out of
    // scope here, and only the script's error reaches the caller.
    if (auto schema = pool.value().execute_script(SCHEMA_SQL); !schema)
        return Failure{std::move(schema).error()};
    return pool;
}

} // namespace vurna::db
