import { callCommand } from "@/lib/call-command";
import type { Paciente } from "@/lib/records";

/** The search text goes as given (an empty text too); no text at all is sent as null. */
export function getPacientes(search?: string | null): Promise<Paciente[]> {
  return callCommand<Paciente[]>("get_pacientes", { search: search ?? null });
}
