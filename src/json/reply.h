#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vurna::json {

// The body of a command's reply, written in one pass into one buffer that starts with room
// for 128 bytes. Row types are written by the `append_json(out, row)` found next to them.

// An empty buffer with the reply's starting room.
std::string reply_buffer();

std::string write_reply_json(std::int64_t value);
std::string write_reply_json(bool flag);
std::string write_reply_json(std::nullptr_t);

template <class Row>
std::string write_reply_json(const std::vector<Row>& rows) {
    std::string out = reply_buffer();
    out.push_back('[');
    bool first = true;
    for (const Row& row : rows) {
        if (!first)
            out.push_back(',');
        first = false;
        append_json(out, row);
    }
    out.push_back(']');
    return out;
}

template <class Row>
std::string write_reply_json(const std::optional<Row>& row) {
    std::string out = reply_buffer();
    if (row)
        append_json(out, *row);
    else
        out.append("null");
    return out;
}

} // namespace vurna::json
