import type { Paciente } from "@/lib/records";

export interface PlantillaCertificado {
  label: string;
  texto: (paciente: Pick<Paciente, "nombre" | "apellido" | "ci">) => string;
}

const DIAS = "_".repeat(7);
const BLANCO = "_".repeat(32);

function identificacion({ nombre, apellido, ci }: Pick<Paciente, "nombre" | "apellido" | "ci">) {
  return `Que el/la paciente ${nombre} ${apellido}, portador/a del C.I. ${ci || "—"}`;
}

/** The quick templates of the certificate forms, in the order their buttons show. */
export const plantillasCertificado: readonly PlantillaCertificado[] = [
  {
    label: "Reposo médico",
    texto: (paciente) =>
      `${identificacion(paciente)}, ha sido atendido/a en consulta médica y requiere REPOSO ` +
      `ABSOLUTO por ${DIAS} días a partir de la fecha, por padecer ${BLANCO}.`,
  },
  {
    label: "Buena salud",
    texto: (paciente) =>
      `${identificacion(paciente)}, se encuentra en BUEN ESTADO DE SALUD, apto/a para realizar ` +
      `actividades ${BLANCO}.`,
  },
  {
    label: "Referencia",
    texto: (paciente) =>
      `${identificacion(paciente)}, es referido/a al servicio de ${BLANCO} para evaluación y ` +
      `tratamiento por presentar ${BLANCO}.`,
  },
];
