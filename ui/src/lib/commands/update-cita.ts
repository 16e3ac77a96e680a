import { callCommand } from "@/lib/call-command";
import type { NuevaCita } from "@/lib/records";

export function updateCita(id: number, data: NuevaCita): Promise<null> {
  return callCommand<null>("update_cita", { id, data });
}
