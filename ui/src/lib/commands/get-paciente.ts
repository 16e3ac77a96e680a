import { callCommand } from "@/lib/call-command";
import type { Paciente } from "@/lib/records";

export function getPaciente(id: number): Promise<Paciente | null> {
  return callCommand<Paciente | null>("get_paciente", { id });
}
