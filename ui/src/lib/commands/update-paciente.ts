import { callCommand } from "@/lib/call-command";
import type { UpdatePaciente } from "@/lib/records";

export function updatePaciente(id: number, data: UpdatePaciente): Promise<null> {
  return callCommand<null>("update_paciente", { id, data });
}
