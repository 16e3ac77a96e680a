/*
 * Routes a call by its name: the two file commands `get_db_path` and `backup_db` are called
 * directly on the caller's thread, and each record command is found by scanning a compiled-in
 * table and then posted to the asynchronous run-time, where run_record_command receives the call,
 * the shared state and the command's function. The call is moved at each hand-off, so once it is
 * dispatched the caller holds nothing of it. `state` is captured by reference and must outlive
 * every posted task.
 */
#include "router.h"

#include "commands/files.h"
#include "commands/record_commands.h"
#include "runtime/async_runtime.h"

#include <array>
#include <boost/asio/post.hpp>
#include <string_view>

namespace vurna {

namespace {

struct RecordCommandEntry {
    std::string_view name;
    commands::RecordCommand run;
};

// The record commands, compiled in; nothing is registered at run time.
constexpr std::array<RecordCommandEntry, 22> RECORD_COMMANDS{{
    {"get_pacientes", commands::get_pacientes},
    {"get_paciente", commands::get_paciente},
    {"create_paciente", commands::create_paciente},
    {"update_paciente", commands::update_paciente},
    {"get_patient_count", commands::get_patient_count},
    {"get_antecedentes", commands::get_antecedentes},
    {"upsert_antecedentes", commands::upsert_antecedentes},
    {"get_medico_perfil", commands::get_medico_perfil},
    {"upsert_medico_perfil", commands::upsert_medico_perfil},
    {"has_medico_perfil", commands::has_medico_perfil},
    {"get_consultas", commands::get_consultas},
    {"create_consulta", commands::create_consulta},
    {"get_recetas", commands::get_recetas},
    {"get_recetas_consulta", commands::get_recetas_consulta},
    {"create_receta", commands::create_receta},
    {"get_certificados", commands::get_certificados},
    {"create_certificado", commands::create_certificado},
    {"get_citas", commands::get_citas},
    {"get_citas_hoy", commands::get_citas_hoy},
    {"create_cita", commands::create_cita},
    {"update_cita", commands::update_cita},
    {"update_cita_estado", commands::update_cita_estado},
}};

// Moves the call into a task of its own; nothing keeps a handle on it, waits or cancels it.
void spawn_command_task(shell::CommandCall call, const shell::ManagedState& state,
                        commands::RecordCommand command) {
    // The lambda is mutable so that the captured call can be moved out into run_record_command;
    // `state` is captured by reference and the command pointer by value.
    boost::asio::post(async_runtime(), [call = std::move(call), &state, command]() mutable {
        commands::run_record_command(std::move(call), state, command);
    });
}

} // namespace

bool dispatch_command(shell::CommandCall call, const shell::ManagedState& state) noexcept {
    const std::string_view name = call.name;
    if (name == "get_db_path") {
        commands::get_db_path(std::move(call));
        return true;
    }
    if (name == "backup_db") {
        commands::backup_db(std::move(call));
        return true;
    }
    // This is a linear search in table order and the first equal name wins, so a name listed twice
    // would make its later entry unreachable.
    for (const RecordCommandEntry& command : RECORD_COMMANDS) {
        if (name == command.name) {
            spawn_command_task(std::move(call), state, command.run);
            return true;
        }
    }
    // An unknown call is discarded unanswered here; the caller answers it.
    return false;
}

} // namespace vurna
