import { callCommand } from "@/lib/call-command";
import type { Cita } from "@/lib/records";

export function getCitasHoy(): Promise<Cita[]> {
  return callCommand<Cita[]>("get_citas_hoy");
}
