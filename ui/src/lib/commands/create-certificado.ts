import { callCommand } from "@/lib/call-command";
import type { NuevoCertificado } from "@/lib/records";

/** Resolves with the new row's id. */
export function createCertificado(data: NuevoCertificado): Promise<number> {
  return callCommand<number>("create_certificado", { data });
}
