import { callCommand } from "@/lib/call-command";
import type { EstadoCita } from "@/lib/records";

export function updateCitaEstado(id: number, estado: EstadoCita): Promise<null> {
  return callCommand<null>("update_cita_estado", { id, estado });
}
