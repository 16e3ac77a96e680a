#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace vurna::json {

// The body of a command's reply, written in one pass into one buffer that starts with room
// for 128 bytes. Rows are written into it by their row writers, as the statement yields them.

// An empty buffer with the reply's starting room.
std::string reply_buffer();

std::string write_reply_json(std::int64_t value);
std::string write_reply_json(bool flag);
std::string write_reply_json(std::nullptr_t);

} // namespace vurna::json
