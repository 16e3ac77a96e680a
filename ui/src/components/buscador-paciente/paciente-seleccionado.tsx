import { nombrePaciente } from "@/lib/nombre-paciente";

export interface PacienteSeleccionadoProps {
  paciente: { nombre: string; apellido: string; ci: string | null };
}

/** The line under a patient picker that says who is chosen, whatever the list shows. */
export function PacienteSeleccionado({ paciente }: PacienteSeleccionadoProps) {
  return (
    <p className="break-words text-sm text-muted-foreground">
      Seleccionado: <span className="font-medium text-foreground">{nombrePaciente(paciente)}</span>
      {paciente.ci && <> — CI: {paciente.ci}</>}
    </p>
  );
}
