import { callCommand } from "@/lib/call-command";
import type { AntecedentesInput } from "@/lib/records";

export function upsertAntecedentes(data: AntecedentesInput): Promise<null> {
  return callCommand<null>("upsert_antecedentes", { data });
}
