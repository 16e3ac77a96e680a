import { callCommand } from "@/lib/call-command";
import type { Antecedentes } from "@/lib/records";

export function getAntecedentes(pacienteId: number): Promise<Antecedentes | null> {
  return callCommand<Antecedentes | null>("get_antecedentes", { pacienteId });
}
