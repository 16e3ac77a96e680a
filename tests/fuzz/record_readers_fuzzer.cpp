// Feeds arbitrary bytes, parsed as JSON, to every record reader and value rule, and checks
// what must hold whatever the input: readers fail only with their known texts, and the
// writer's strings, the number text and the value descriptions stay faithful.

#include "records/antecedentes.h"
#include "records/certificados.h"
#include "records/citas.h"
#include "records/consultas.h"
#include "records/pacientes.h"
#include "records/perfil.h"
#include "records/recetas.h"

#include "json/json_writer.h"
#include "json/number_text.h"
#include "json/utf8.h"
#include "json/value_description.h"
#include "json/value_readers.h"
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <unicode/ustring.h>
#include <vector>

namespace {

using namespace vurna;

[[noreturn]] void broken(const char* what, std::string_view detail) {
    std::fprintf(stderr, "broken: %s: %.*s\n", what, static_cast<int>(detail.size()),
                 detail.data());
    std::abort();
}

template <class T>
void check_failure_text(const Result<T>& result) {
    if (result)
        return;
    // A failure text must begin with one of these, and only then is it checked for valid UTF-8; a
    // success needs no check.
    static constexpr std::string_view known_starts[] = {
        "invalid type: ", "invalid value: ", "invalid length ", "missing field `"};
    const std::string& text = result.error();
    for (const std::string_view start : known_starts) {
        if (text.starts_with(start)) {
            if (json::find_utf8_fault(text))
                broken("error text is not valid UTF-8", text);
            return;
        }
    }
    broken("unknown error text", text);
}

// Every reader gets the same value, whatever its type, so each must refuse with a known text when
// it cannot read it.
void check_readers(const nlohmann::json& value) {
    check_failure_text(records::nuevo_paciente_from_json(value));
    check_failure_text(records::update_paciente_from_json(value));
    check_failure_text(records::antecedentes_from_json(value));
    check_failure_text(records::nueva_consulta_from_json(value));
    check_failure_text(records::nueva_receta_from_json(value));
    check_failure_text(records::nuevo_certificado_from_json(value));
    check_failure_text(records::nueva_cita_from_json(value));
    check_failure_text(records::upsert_medico_perfil_from_json(value));
    check_failure_text(json::read_i64(value));
    check_failure_text(json::read_f64(value));
    check_failure_text(json::read_string(value));
    check_failure_text(json::read_optional_i64(value));
    check_failure_text(json::read_optional_f64(value));
    check_failure_text(json::read_optional_string(value));
}

void check_string(const std::string& text) {
    std::string written;
    json::append_string(written, text);
    // Parsed with exceptions off, so written text that is not JSON comes back discarded and counts
    // as a failure instead of throwing.
    const auto back = nlohmann::json::parse(written, nullptr, false);
    if (back.is_discarded() || back.get_ref<const std::string&>() != text)
        broken("written string does not read back", written);
    const std::string description = json::describe_value(nlohmann::json(text));
    // Bytes are compared as unsigned, so only controls below 0x20 are refused, while UTF-8 lead
    // and continuation bytes pass.
    for (const char c : description) {
        if (static_cast<unsigned char>(c) < 0x20)
            broken("description holds a control character", description);
    }
}

void check_real(double value) {
    // NaN and the infinities have no JSON number text, so they are not round-tripped.
    if (!std::isfinite(value))
        return;
    std::string text;
    json::append_real(text, value);
    const double back = std::strtod(text.c_str(), nullptr);
    // Compares bit patterns, so the text must read back to exactly the same double. For example,
    // -0.0 must come back with its sign, since 0.0 has different bits.
    if (std::memcmp(&back, &value, sizeof value) != 0)
        broken("number text does not read back", text);
}

// Checks every string, key and real inside the value, to a bounded depth.
void check_parts(const nlohmann::json& value, int depth) {
    // Bounds the recursion on deeply nested input.
    if (depth > 64)
        return;
    if (value.is_string())
        check_string(value.get_ref<const std::string&>());
    else if (value.is_number_float())
        check_real(value.get<double>());
    else if (value.is_array() || value.is_object()) {
        for (auto item = value.begin(); item != value.end(); ++item) {
            // Object keys are strings too, so they go through the same checks as string values.
            if (value.is_object())
                check_string(item.key());
            check_parts(item.value(), depth + 1);
        }
    }
}

bool icu_accepts_utf8(std::string_view bytes) {
    // One UTF-16 unit per byte is always enough.
    std::vector<UChar> units(bytes.size() + 1);
    UErrorCode status = U_ZERO_ERROR;
    std::int32_t length = 0;
    u_strFromUTF8(units.data(), static_cast<std::int32_t>(units.size()), &length, bytes.data(),
                  static_cast<std::int32_t>(bytes.size()), &status);
    // u_strFromUTF8 does no substitution, so any ill-formed sequence leaves an error status.
    return U_SUCCESS(status);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    // The raw bytes as a real, for the number text.
    if (size >= sizeof(double)) {
        double value = 0;
        // The first bytes are taken bit for bit, so any pattern, NaN included, reaches check_real.
        std::memcpy(&value, data, sizeof value);
        check_real(value);
    }
    // The raw bytes as a stored text: the UTF-8 check must agree with ICU's strict
    // conversion, and the valid prefix it reports must be valid.
    if (const auto fault = json::find_utf8_fault(bytes)) {
        // The checker and ICU must agree both ways: text the checker faults must be refused by
        // ICU, and text it passes must be accepted.
        if (icu_accepts_utf8(bytes))
            broken("ICU accepts a text found invalid", bytes);
        // The prefix before the fault must check clean. For "ab" followed by byte 0xFF, a
        // valid_up_to of 3 would fail here.
        if (json::find_utf8_fault(bytes.substr(0, fault->valid_up_to)))
            broken("UTF-8 fault is not where the valid prefix ends", bytes);
    } else {
        if (!icu_accepts_utf8(bytes))
            broken("ICU refuses a text found valid", bytes);
        // Only text found valid goes through the writer's round trip.
        check_string(std::string(bytes));
    }

    // Input that is not JSON ends the run after the byte-level checks.
    const auto value = nlohmann::json::parse(bytes, nullptr, false);
    if (value.is_discarded())
        return 0;
    check_readers(value);
    check_parts(value, 0);
    // Each member of an object also goes to the readers on its own, so nested strings, numbers and
    // arrays are read directly, not only the top-level object.
    if (value.is_object()) {
        for (const auto& [key, member] : value.items())
            check_readers(member);
    }
    return 0;
}
