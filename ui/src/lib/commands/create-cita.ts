import { callCommand } from "@/lib/call-command";
import type { NuevaCita } from "@/lib/records";

/** Resolves with the new row's id. */
export function createCita(data: NuevaCita): Promise<number> {
  return callCommand<number>("create_cita", { data });
}
