import { callCommand } from "@/lib/call-command";
import type { NuevaReceta } from "@/lib/records";

/** Resolves with the new row's id. */
export function createReceta(data: NuevaReceta): Promise<number> {
  return callCommand<number>("create_receta", { data });
}
