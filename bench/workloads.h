#pragma once

#include "bench/fixture.h"
#include "db/sql_value.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vurna::bench {

// One command call together with its floor: the statement that the command runs, with the
// values it binds, for a raw connection to run directly.
struct Call {
    std::string command;
    std::string arguments_json;
    std::string_view sql;
    std::vector<db::SqlValue> values;
    bool writes = false;
};

// The calls of the single-command rows of the table.
Call list_pacientes();
Call search_pacientes(std::string_view text);
Call list_consultas(std::int64_t paciente_id);
Call list_citas(std::string_view start, std::string_view end);
Call create_paciente(std::uint64_t variant);
Call upsert_antecedentes(std::int64_t paciente_id, std::uint64_t variant);

// `count` calls of the page's screens, `write_percent` of them writes, drawn from `seed`.
std::vector<Call> mixed_calls(std::uint64_t seed, std::size_t count, int write_percent,
                              const FixtureSize& size);

} // namespace vurna::bench
