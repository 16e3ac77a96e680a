import { requiredDate } from "@/lib/form-rules";
import { z } from "@/lib/zod";

// Nothing is trimmed: blanks count as characters.
export const certificadoFormSchema = z.object({
  lugar: z.string().check(z.minLength(1, "Ingresa el lugar")),
  fecha: requiredDate(),
  texto_certificado: z.string().check(z.minLength(10, "El certificado debe tener contenido")),
});

export type CertificadoFormValues = z.infer<typeof certificadoFormSchema>;

export function certificadoFormInicial(fecha: string, lugar: string): CertificadoFormValues {
  return { lugar, fecha, texto_certificado: "" };
}

/** The page adds the chosen patient. */
export const certificadosPageSchema = z.extend(certificadoFormSchema, {
  paciente_id: z.int().check(z.minimum(1, "Selecciona un paciente")),
});

export type CertificadosPageValues = z.infer<typeof certificadosPageSchema>;

export function certificadosPageInicial(fecha: string, lugar: string): CertificadosPageValues {
  return { ...certificadoFormInicial(fecha, lugar), paciente_id: 0 };
}

/** What a certificate sheet prints besides the profile. */
export interface CertificadoImpreso {
  /** Only sheets of more than one page print it, on each page's header line. */
  pacienteNombre: string;
  fecha: string;
  lugar: string;
  textoCertificado: string;
}
