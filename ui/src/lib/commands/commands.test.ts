import { afterEach, describe, expect, it } from "vitest";
import { callCommand } from "@/lib/call-command";
import { getCitas } from "@/lib/commands/get-citas";
import { getMedicoPerfil } from "@/lib/commands/get-medico-perfil";
import { getPacientes } from "@/lib/commands/get-pacientes";
import { updateCitaEstado } from "@/lib/commands/update-cita-estado";
import { installRecordingBridge, removeBridge } from "@/testing/recording-bridge";

describe("command wrappers", () => {
  afterEach(removeBridge);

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
    const calls = installRecordingBridge(() => Promise.resolve(null));
    await call();
    expect(calls).toEqual([expected]);
  });

  it("hands back the bridge's rejection unchanged", async () => {
    installRecordingBridge(() =>
      Promise.reject("error returned from database: (code: 19) NOT NULL"),
    );
    await expect(callCommand("create_paciente", { data: {} })).rejects.toBe(
      "error returned from database: (code: 19) NOT NULL",
    );
  });
});
