import type { MedicoPerfil } from "@/lib/records";
import { usePerfilStore } from "@/stores/perfil-store";

/** The profile fields that the printed documents show. */
export type PerfilImpreso = Pick<
  MedicoPerfil,
  | "nombre"
  | "apellido"
  | "especialidad"
  | "matricula_ministerio_salud"
  | "telefono"
  | "direccion_consultorio"
  | "ciudad"
>;

/** Printed while the profile store holds no profile. */
export const perfilPorDefecto: PerfilImpreso = {
  nombre: "—",
  apellido: "",
  especialidad: null,
  matricula_ministerio_salud: "—",
  telefono: null,
  direccion_consultorio: null,
  ciudad: "Bolivia",
};

/** The profile to print: the stored one, or the stand-in while there is none. */
export function usePerfilImpreso(): PerfilImpreso {
  return usePerfilStore((state) => state.perfil) ?? perfilPorDefecto;
}

/** The place a document is issued in: the profile's city, or the country. */
export function lugarDelPerfil(perfil: Pick<MedicoPerfil, "ciudad"> | null): string {
  return perfil?.ciudad ?? "Bolivia";
}
