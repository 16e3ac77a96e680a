import { callCommand } from "@/lib/call-command";
import type { Receta } from "@/lib/records";

export function getRecetasConsulta(consultaId: number): Promise<Receta[]> {
  return callCommand<Receta[]>("get_recetas_consulta", { consultaId });
}
