import { callCommand } from "@/lib/call-command";
import type { Certificado } from "@/lib/records";

export function getCertificados(pacienteId: number): Promise<Certificado[]> {
  return callCommand<Certificado[]>("get_certificados", { pacienteId });
}
