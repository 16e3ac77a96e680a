// Feeds arbitrary bytes as a call's arguments body through the call gate, whose router reads
// them the way the commands do (integers, texts, optional texts, records), and checks what
// must hold whatever the body: every call is answered once, only with the known error texts,
// and every text is valid UTF-8.

#include "commands/call_arguments.h"
#include "records/antecedentes.h"
#include "records/certificados.h"
#include "records/citas.h"
#include "records/consultas.h"
#include "records/pacientes.h"
#include "records/perfil.h"
#include "records/recetas.h"
#include "shell/call_gate.h"

#include "json/utf8.h"
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

using namespace vurna;

// Prints the broken rule with its detail and aborts, which the fuzzing engine records as a crash
// together with the input that caused it.
[[noreturn]] void broken(const char* what, std::string_view detail) {
    std::fprintf(stderr, "broken: %s: %.*s\n", what, static_cast<int>(detail.size()),
                 detail.data());
    std::abort();
}

// The first failure of reading every kind of argument, in the order a command would read them.
Result<void> read_like_commands(const shell::CommandCall& call) {
    // The readers all work on this one view of the call's name and body and run in sequence. The
    // first failure ends the walk, so later readers only see bodies that the earlier ones
    // accepted.
    const commands::CallArguments args(call.name, call.arguments);
    if (auto v = args.integer("id"); !v)
        return Failure{v.error()};
    if (auto v = args.text("destino"); !v)
        return Failure{v.error()};
    if (auto v = args.optional_text("search"); !v)
        return Failure{v.error()};
    // The same "data" member goes through each record reader in turn, so one body exercises all of
    // their error paths.
    if (auto v = args.record("data", records::nuevo_paciente_from_json); !v)
        return Failure{v.error()};
    if (auto v = args.record("data", records::update_paciente_from_json); !v)
        return Failure{v.error()};
    if (auto v = args.record("data", records::antecedentes_from_json); !v)
        return Failure{v.error()};
    if (auto v = args.record("data", records::nueva_consulta_from_json); !v)
        return Failure{v.error()};
    if (auto v = args.record("data", records::nueva_receta_from_json); !v)
        return Failure{v.error()};
    if (auto v = args.record("data", records::nuevo_certificado_from_json); !v)
        return Failure{v.error()};
    if (auto v = args.record("data", records::nueva_cita_from_json); !v)
        return Failure{v.error()};
    if (auto v = args.record("data", records::upsert_medico_perfil_from_json); !v)
        return Failure{v.error()};
    return {};
}

// One gate is built on first use and shared by every run of the fuzzer, so its key is generated
// only once.
const shell::CallGate& gate() {
    static const shell::CallGate instance(
        shell::InvokeKey::generate(),
        [](shell::CommandCall call) {
            auto read = read_like_commands(call);
            // Success answers with JSON null; a failure hands the reader's own error text back as
            // the rejection that check_answer inspects.
            if (read)
                call.reply.resolve("null");
            else
                call.reply.reject(read.error());
            return true;
        },
        [](std::string_view, const nlohmann::json&, shell::ReplyHandle reply) {
            // Plug-in calls simply succeed with null.
            reply.resolve("null");
        });
    return instance;
}

void check_answer(int answers, bool ok, const std::string& text) {
    // Zero means the call was unanswered by the time receive returned; more than one means the
    // handle answered twice.
    if (answers != 1)
        broken("call not answered exactly once", std::to_string(answers));
    if (ok)
        return;
    if (json::find_utf8_fault(text))
        broken("error text is not valid UTF-8", text);
    // A rejection whose text starts with neither prefix aborts the run.
    static constexpr std::string_view known_starts[] = {"invalid args `",
                                                        "invalid call arguments: "};
    for (const std::string_view start : known_starts) {
        if (text.starts_with(start))
            return;
    }
    broken("unknown error text", text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    int answers = 0;
    bool ok = false;
    std::string text;
    // Passes the gate's own key, as the page would, under one command's name; the body is the
    // fuzzer's bytes unchanged.
    gate().receive("create_paciente", gate().key().text(), body,
                   shell::ReplyHandle([&](bool answered_ok, std::string answer) {
                       ++answers;
                       ok = answered_ok;
                       text = std::move(answer);
                   }));
    // The check runs only after receive returns, so an answer that arrived later would count as
    // none.
    check_answer(answers, ok, text);
    return 0;
}
