import { callCommand } from "@/lib/call-command";
import type { UpsertMedicoPerfil } from "@/lib/records";

export function upsertMedicoPerfil(data: UpsertMedicoPerfil): Promise<null> {
  return callCommand<null>("upsert_medico_perfil", { data });
}
