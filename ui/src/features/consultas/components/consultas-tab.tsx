import type { Paciente } from "@/lib/records";

export interface ConsultasTabProps {
  paciente: Paciente;
}

// FIXME: placeholder until the screen is built.
export function ConsultasTab(_props: ConsultasTabProps) {
  return null;
}
