import { callCommand } from "@/lib/call-command";
import type { NuevaConsulta } from "@/lib/records";

/** Resolves with the new row's id. */
export function createConsulta(data: NuevaConsulta): Promise<number> {
  return callCommand<number>("create_consulta", { data });
}
