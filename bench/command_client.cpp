/*
 * Sends commands from JSON text through the router, using a state that holds the pool opened by
 * init_db. The blocking call is built on call_async: it waits on a promise that the reply callback
 * fulfils.
 */
#include "bench/command_client.h"

#include "db/database.h"
#include "router.h"

#include <future>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace vurna::bench {

CommandClient::CommandClient() {
    auto pool = db::init_db();
    if (!pool)
        throw std::runtime_error("init_db: " + pool.error().debug());
    m_state.register_pool(std::move(pool).value());
}

void CommandClient::call_async(const std::string& name, std::string_view arguments_json,
                               std::function<void(Answer)> done) const {
    shell::ReplyHandle reply([done = std::move(done)](bool ok, std::string body) {
        done(Answer{ok, std::move(body)});
    });
    // Malformed argument text makes nlohmann::json::parse throw here, before anything is
    // dispatched.
    shell::CommandCall call{name, nlohmann::json::parse(arguments_json), std::move(reply)};
    // An unknown name throws without a reply ever running, so call leaves through that exception
    // before it waits and never blocks.
    if (!dispatch_command(std::move(call), m_state))
        throw std::logic_error("no command named " + name);
}

Answer CommandClient::call(const std::string& name, std::string_view arguments_json) const {
    std::promise<Answer> answered;
    auto answer = answered.get_future();
    call_async(name, arguments_json,
               [&answered](Answer received) { answered.set_value(std::move(received)); });
    // Blocks until the reply callback sets the value on whichever thread answers; answered stays
    // alive because get does not return before set_value.
    return answer.get();
}

} // namespace vurna::bench
