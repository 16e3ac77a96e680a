import { callCommand } from "@/lib/call-command";
import type { Consulta } from "@/lib/records";

export function getConsultas(pacienteId: number): Promise<Consulta[]> {
  return callCommand<Consulta[]>("get_consultas", { pacienteId });
}
