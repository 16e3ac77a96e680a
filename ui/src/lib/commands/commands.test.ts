import { afterEach, describe, expect, it } from "vitest";
import { callCommand, type CommandArgs } from "@/lib/call-command";
import { getCitas } from "@/lib/commands/get-citas";
import { getMedicoPerfil } from "@/lib/commands/get-medico-perfil";
import { getPacientes } from "@/lib/commands/get-pacientes";
import { updateCitaEstado } from "@/lib/commands/update-cita-estado";

// Records what reaches the bridge; the native side itself is exercised by the end-to-end suite.
function recordCalls(answer: (command: string) => Promise<unknown>) {
  const calls: Array<[string, CommandArgs]> = [];
  window.__VURNA__ = {
    invoke: (command, args) => {
      calls.push([command, args]);
      return answer(command);
    },
  };
  return calls;
}

describe("command wrappers", () => {
  afterEach(() => {
    Reflect.deleteProperty(window, "__VURNA__");
  });

  it.each([
    ["no search text as null", () => getPacientes(), ["get_pacientes", { search: null }]],
    ["an empty search text unchanged", () => getPacientes(""), ["get_pacientes", { search: "" }]],
    [
      "camelCase top-level keys",
      () => getCitas("2026-04-06", "2026-04-12"),
      ["get_citas", { fechaInicio: "2026-04-06", fechaFin: "2026-04-12" }],
    ],
    [
      "the id and the state",
      () => updateCitaEstado(3, "cancelada"),
      ["update_cita_estado", { id: 3, estado: "cancelada" }],
    ],
    ["an empty object without arguments", () => getMedicoPerfil(), ["get_medico_perfil", {}]],
  ])("pass %s", async (_case, call, expected) => {
    const calls = recordCalls(() => Promise.resolve(null));
    await call();
    expect(calls).toEqual([expected]);
  });

  it("hands back the bridge's rejection unchanged", async () => {
    recordCalls(() => Promise.reject("error returned from database: (code: 19) NOT NULL"));
    await expect(callCommand("create_paciente", { data: {} })).rejects.toBe(
      "error returned from database: (code: 19) NOT NULL",
    );
  });
});
