import type { Paciente } from "@/lib/records";

export interface CertificadosTabProps {
  paciente: Paciente;
}

// FIXME: placeholder until the certificates tab is built.
export function CertificadosTab(_props: CertificadosTabProps) {
  return null;
}
