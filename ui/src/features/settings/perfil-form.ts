import { z } from "@/lib/zod";
import { optionalEmail, requiredText } from "@/lib/form-rules";
import type { MedicoPerfil } from "@/lib/records";

// Keys in the order of the fields on screen: the first failing one receives the focus.
export const perfilSchema = z.object({
  apellido: requiredText(),
  nombre: requiredText(),
  especialidad: z.string(),
  matricula_ministerio_salud: requiredText(),
  telefono: z.string(),
  email: optionalEmail(),
  ciudad: z.string(),
  direccion_consultorio: z.string(),
});

export type PerfilValues = z.infer<typeof perfilSchema>;

/** The form's values for a stored profile; absent texts show as empty fields. */
export function perfilToValues(perfil: MedicoPerfil | null): PerfilValues {
  return {
    apellido: perfil?.apellido ?? "",
    nombre: perfil?.nombre ?? "",
    especialidad: perfil?.especialidad ?? "",
    matricula_ministerio_salud: perfil?.matricula_ministerio_salud ?? "",
    telefono: perfil?.telefono ?? "",
    email: perfil?.email ?? "",
    ciudad: perfil?.ciudad ?? "",
    direccion_consultorio: perfil?.direccion_consultorio ?? "",
  };
}
