import { emptyToNull } from "@/lib/optional-text";
import type { MedicoPerfil, UpsertMedicoPerfil } from "@/lib/records";

/** The profile's texts as a form holds them: empty when not filled in. */
export interface PerfilTexts {
  nombre: string;
  apellido: string;
  especialidad: string;
  matricula_ministerio_salud: string;
  telefono: string;
  email: string;
  direccion_consultorio: string;
  ciudad: string;
}

type Membrete = Pick<MedicoPerfil, "membrete_tipo" | "membrete_imagen_path">;

/**
 * The record to store: texts as typed, empty optional ones as null, and the letterhead settings
 * (which no form shows) carried over from the stored profile, or the text letterhead without one.
 */
export function perfilRecord(texts: PerfilTexts, stored: Membrete | null): UpsertMedicoPerfil {
  return {
    nombre: texts.nombre,
    apellido: texts.apellido,
    especialidad: emptyToNull(texts.especialidad),
    matricula_ministerio_salud: texts.matricula_ministerio_salud,
    telefono: emptyToNull(texts.telefono),
    email: emptyToNull(texts.email),
    direccion_consultorio: emptyToNull(texts.direccion_consultorio),
    ciudad: emptyToNull(texts.ciudad),
    membrete_tipo: stored?.membrete_tipo ?? "texto",
    membrete_imagen_path: stored?.membrete_imagen_path ?? null,
  };
}
