#pragma once

#include "db/database_pool.h"

#include <filesystem>
#include <string_view>

namespace vurna::db {

// The ten statements that create the tables and indices when they are missing.
extern const std::string_view SCHEMA_SQL;

// `<data folder>/vurna/vurna.db`, creating the `vurna` folder when missing (a failure to
// create it is ignored: opening the file reports it). Never fails.
std::filesystem::path database_path();

// Opens the pool on `database_path()`, proves one connection and runs SCHEMA_SQL.
Result<DatabasePool, DbError> init_db();

} // namespace vurna::db
