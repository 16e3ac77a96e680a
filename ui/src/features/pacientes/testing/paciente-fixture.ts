import type { Paciente } from "@/lib/records";

/** A stored patient with every field set; tests override what they look at. */
export function samplePaciente(overrides: Partial<Paciente> = {}): Paciente {
  return {
    id: 4,
    nombre: "Ana",
    apellido: "Quispe",
    fecha_nacimiento: "1990-06-15",
    sexo: "F",
    ci: " 123 ",
    telefono: "70000000",
    email: "ana@clinica.bo",
    direccion: "Av. Arce 1",
    ocupacion: "Docente",
    contacto_emergencia: "Luis",
    telefono_emergencia: "71111111",
    activo: 1,
    created_at: "2026-04-05 14:03:27",
    updated_at: "2026-04-05 14:03:27",
    ...overrides,
  };
}
