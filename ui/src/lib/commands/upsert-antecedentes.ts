import { callCommand } from "@/lib/call-command";
import type { Antecedentes } from "@/lib/records";

export function upsertAntecedentes(data: Antecedentes): Promise<null> {
  return callCommand<null>("upsert_antecedentes", { data });
}
