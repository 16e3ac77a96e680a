/*
 * Answers the two file commands on the calling thread. Each hands answer_call a callback that
 * returns either the reply text or a failure.
 */
#include "commands/files.h"

#include "commands/command_frame.h"
#include "commands/online_backup.h"
#include "db/database.h"
#include "shell/url_text.h"

#include "json/json_writer.h"

namespace vurna::commands {

void get_db_path(shell::CommandCall call) noexcept {
    answer_call(call.reply, [] {
        std::string out = json::reply_buffer();
        // The path conversion returns text directly, so this command has no failure path.
        json::append_string(out, shell::to_utf8_lossy(db::database_path().native()));
        return Result<std::string>(std::move(out));
    });
}

void backup_db(shell::CommandCall call) noexcept {
    answer_call(call.reply, [&]() -> Result<std::string> {
        auto destino = CallArguments(call.name, call.arguments).text("destino");
        if (!destino)
            return Failure{std::move(destino).error()};
        // A NUL would cut the path short at the system call and name a different, shorter file, so
        // it is refused before any file is touched.
        if (destino.value().find('\0') != std::string::npos)
            return fail("strings passed to WinAPI cannot contain NULs");
        auto written = write_online_backup(db::database_path(), destino.value());
        if (!written)
            return Failure{std::move(written).error()};
        // Success answers JSON null.
        return json::write_reply_json(nullptr);
    });
}

} // namespace vurna::commands
