import type { TestHost } from "./test-host";

const NO_DATA = {
  fecha_nacimiento: null,
  sexo: null,
  ci: null,
  telefono: null,
  email: null,
  direccion: null,
  ocupacion: null,
  contacto_emergencia: null,
  telefono_emergencia: null,
};

/** Stores a patient through the real command; fields not given are null. Resolves with its id. */
export function seedPaciente(host: TestHost, fields: Record<string, unknown>): Promise<number> {
  return host.command<number>("create_paciente", { data: { ...NO_DATA, ...fields } });
}
