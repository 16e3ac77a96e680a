#pragma once

#include "db/database_pool.h"
#include "shell/managed_state.h"
#include "temp_data_home.h"

#include <nlohmann/json.hpp>
#include <string>

namespace vurna::commands::testing {

// What one call was answered with.
struct Reply {
    bool dispatched = false; // the router knew the name
    int answers = 0;         // how many times the call was answered (must be 0 or 1)
    bool ok = false;
    std::string body;
};

// A fresh database in a temporary data folder, opened by init_db as the program opens it, and
// registered as the managed state that the router hands to the commands.
class CommandTest : public db::testing::TempDataHome {
protected:
    void SetUp() override;
    void TearDown() override;

    // Dispatches one call and waits for its answer (for a name the router does not know, it
    // waits for nothing).
    Reply call(const std::string& name, const nlohmann::json& arguments = nlohmann::json::object());
    // The result of a call that must succeed, parsed.
    nlohmann::json ok(const std::string& name,
                      const nlohmann::json& arguments = nlohmann::json::object());
    // The error text of a call that must fail.
    std::string error(const std::string& name,
                      const nlohmann::json& arguments = nlohmann::json::object());

    // Runs SQL on the database directly, for set-up a command cannot do.
    void sql(std::string_view script);
    std::int64_t scalar(std::string_view query);

    // Creates a patient with these names and answers its id.
    std::int64_t create_patient(const std::string& nombre, const std::string& apellido,
                                const nlohmann::json& more = nlohmann::json::object());

    const db::DatabasePool& pool() const { return m_state.pool(); }
    const shell::ManagedState& state() const { return m_state; }

private:
    shell::ManagedState m_state;
};

} // namespace vurna::commands::testing
