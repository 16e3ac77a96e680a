import type { Paciente } from "@/lib/records";

/** A patient as the prescription and certificate screens name them: "Apellido, Nombre". */
export function nombrePaciente(paciente: Pick<Paciente, "nombre" | "apellido">): string {
  return `${paciente.apellido}, ${paciente.nombre}`;
}
