#include "commands/files.h"

#include "commands/command_frame.h"
#include "commands/online_backup.h"
#include "db/database.h"
#include "json/json_writer.h"

namespace vurna::commands {

namespace {

constexpr std::string_view REPLACEMENT_CHARACTER = "\xEF\xBF\xBD";

// Whether `bytes` starts with a valid UTF-8 sequence. `consumed` gets its length, or for a
// broken sequence the length of its longest valid beginning (at least one byte), which one
// replacement character then stands for.
bool starts_with_utf8_sequence(std::string_view bytes, std::size_t& consumed) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byte(0);
    consumed = 1;
    if (lead < 0x80)
        return true;
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return false;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if (i >= bytes.size() || byte(i) < low || byte(i) > high)
            return false;
        consumed = i + 1;
        low = 0x80;
        high = 0xBF;
    }
    return true;
}

// The path's bytes as text, each broken UTF-8 sequence replaced by U+FFFD.
std::string path_text(const std::filesystem::path& path) {
    const std::string& bytes = path.native();
    std::string text;
    text.reserve(bytes.size());
    std::size_t position = 0;
    while (position < bytes.size()) {
        std::size_t consumed = 0;
        const std::string_view rest = std::string_view(bytes).substr(position);
        if (starts_with_utf8_sequence(rest, consumed))
            text.append(rest.substr(0, consumed));
        else
            text.append(REPLACEMENT_CHARACTER);
        position += consumed;
    }
    return text;
}

} // namespace

void get_db_path(shell::CommandCall call) noexcept {
    answer_call(call.reply, [] {
        std::string out = json::reply_buffer();
        json::append_string(out, path_text(db::database_path()));
        return Result<std::string>(std::move(out));
    });
}

void backup_db(shell::CommandCall call, const shell::ManagedState& state) noexcept {
    answer_call(call.reply, [&]() -> Result<std::string> {
        auto destino = CallArguments(call.name, call.arguments).text("destino");
        if (!destino)
            return Failure{std::move(destino).error()};
        if (destino.value().find('\0') != std::string::npos)
            return fail("strings passed to WinAPI cannot contain NULs");
        auto written =
            write_online_backup(state.pool(), db::database_path(), destino.value());
        if (!written)
            return Failure{std::move(written).error()};
        return json::write_reply_json(nullptr);
    });
}

} // namespace vurna::commands
