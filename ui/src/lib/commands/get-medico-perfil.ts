import { callCommand } from "@/lib/call-command";
import type { MedicoPerfil } from "@/lib/records";

export function getMedicoPerfil(): Promise<MedicoPerfil | null> {
  return callCommand<MedicoPerfil | null>("get_medico_perfil");
}
