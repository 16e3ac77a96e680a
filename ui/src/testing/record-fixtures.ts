import type { Cita, MedicoPerfil } from "@/lib/records";

/** A stored doctor profile with the text letterhead; fields may be overridden. */
export function makePerfil(overrides: Partial<MedicoPerfil> = {}): MedicoPerfil {
  return {
    id: 1,
    nombre: "Ana",
    apellido: "Quispe",
    especialidad: null,
    matricula_ministerio_salud: "MS-1",
    telefono: null,
    email: null,
    direccion_consultorio: null,
    ciudad: "La Paz",
    membrete_tipo: "texto",
    membrete_imagen_path: null,
    created_at: "2026-04-05 14:00:00",
    updated_at: "2026-04-05 14:00:00",
    ...overrides,
  };
}

/** A scheduled appointment of Ana Quispe's without reason or notes; fields may be overridden. */
export function makeCita(overrides: Partial<Cita> & Pick<Cita, "fecha_hora">): Cita {
  return {
    id: 1,
    paciente_id: 1,
    motivo: null,
    estado: "programada",
    notas: null,
    created_at: "2026-04-01 12:00:00",
    paciente_nombre: "Ana",
    paciente_apellido: "Quispe",
    ...overrides,
  };
}
