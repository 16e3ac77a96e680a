/*
 * Gives each scalar reply its own buffer from reply_buffer, empty with 128 bytes reserved, and
 * appends the one JSON value its overload takes: an integer, true or false, or null.
 */
#include "json/reply.h"

#include "json/json_writer.h"

namespace vurna::json {

std::string reply_buffer() {
    std::string out;
    out.reserve(128);
    return out;
}

std::string write_reply_json(std::int64_t value) {
    std::string out = reply_buffer();
    append_integer(out, value);
    return out;
}

std::string write_reply_json(bool flag) {
    std::string out = reply_buffer();
    append_bool(out, flag);
    return out;
}

std::string write_reply_json(std::nullptr_t) {
    std::string out = reply_buffer();
    append_null(out);
    return out;
}

} // namespace vurna::json
