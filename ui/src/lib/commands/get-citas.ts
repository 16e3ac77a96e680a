import { callCommand } from "@/lib/call-command";
import type { Cita } from "@/lib/records";

export function getCitas(fechaInicio: string, fechaFin: string): Promise<Cita[]> {
  return callCommand<Cita[]>("get_citas", { fechaInicio, fechaFin });
}
