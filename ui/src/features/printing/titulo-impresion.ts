import { formatFecha } from "@/lib/dates";

export type DocumentoImpreso = "Receta" | "Certificado médico";

/**
 * What a printed document is called in the printer's queue and in the file name offered by
 * "Print to File": "Receta · Mamani, Luis · 02/03/2026".
 */
export function tituloImpresion(
  documento: DocumentoImpreso,
  pacienteNombre: string,
  fecha: string,
): string {
  return `${documento} · ${pacienteNombre} · ${formatFecha(fecha)}`;
}
