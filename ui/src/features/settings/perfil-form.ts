import { z } from "zod";
import { emptyToNull, optionalEmail, requiredText } from "@/lib/form-rules";
import type { MedicoPerfil, UpsertMedicoPerfil } from "@/lib/records";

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

/**
 * The record to store: the form's texts as typed (empty optional ones as null) and the letterhead
 * settings, which the form does not show, carried over from the stored profile.
 */
export function valuesToUpsert(
  values: PerfilValues,
  stored: MedicoPerfil | null,
): UpsertMedicoPerfil {
  return {
    nombre: values.nombre,
    apellido: values.apellido,
    especialidad: emptyToNull(values.especialidad),
    matricula_ministerio_salud: values.matricula_ministerio_salud,
    telefono: emptyToNull(values.telefono),
    email: emptyToNull(values.email),
    direccion_consultorio: emptyToNull(values.direccion_consultorio),
    ciudad: emptyToNull(values.ciudad),
    membrete_tipo: stored?.membrete_tipo ?? "texto",
    membrete_imagen_path: stored?.membrete_imagen_path ?? null,
  };
}
