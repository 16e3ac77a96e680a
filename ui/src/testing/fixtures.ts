import type { Paciente } from "@/lib/records";

/** A stored patient with every optional field empty, changed by `cambios`. */
export function pacienteDePrueba(cambios: Partial<Paciente> = {}): Paciente {
  return {
    id: 1,
    nombre: "Eva",
    apellido: "Apaza",
    fecha_nacimiento: null,
    sexo: null,
    ci: null,
    telefono: null,
    email: null,
    direccion: null,
    ocupacion: null,
    contacto_emergencia: null,
    telefono_emergencia: null,
    activo: 1,
    created_at: "2026-01-01 10:00:00",
    updated_at: "2026-01-01 10:00:00",
    ...cambios,
  };
}
