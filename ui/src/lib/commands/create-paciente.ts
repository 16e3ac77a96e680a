import { callCommand } from "@/lib/call-command";
import type { NuevoPaciente } from "@/lib/records";

/** Resolves with the new row's id. */
export function createPaciente(data: NuevoPaciente): Promise<number> {
  return callCommand<number>("create_paciente", { data });
}
