import type { TestHost } from "./test-host";

// Records and dates for the screens' specs, made through the real commands.

/** The local calendar date of a moment as "YYYY-MM-DD". */
export function localDate(moment: Date): string {
  const pad = (value: number) => String(value).padStart(2, "0");
  return `${moment.getFullYear()}-${pad(moment.getMonth() + 1)}-${pad(moment.getDate())}`;
}

/** Whole local days later (or earlier). */
export function plusDays(moment: Date, days: number): Date {
  const next = new Date(moment);
  next.setDate(next.getDate() + days);
  return next;
}

/** Registers a patient through the real command and returns the new id. */
export function createPaciente(
  host: TestHost,
  nombre: string,
  apellido: string,
  ci: string | null = null,
): Promise<number> {
  const empty = { fecha_nacimiento: null, sexo: null, telefono: null, email: null };
  const more = { direccion: null, ocupacion: null, contacto_emergencia: null };
  return host.command<number>("create_paciente", {
    data: { nombre, apellido, ci, ...empty, ...more, telefono_emergencia: null },
  });
}

/** Books an appointment through the real command, optionally moving it to another state. */
export async function createCita(
  host: TestHost,
  pacienteId: number,
  fechaHora: string,
  options: { motivo?: string; estado?: "completada" | "cancelada" } = {},
): Promise<number> {
  const id = await host.command<number>("create_cita", {
    data: {
      paciente_id: pacienteId,
      fecha_hora: fechaHora,
      motivo: options.motivo ?? null,
      notas: null,
    },
  });
  if (options.estado !== undefined) {
    await host.command("update_cita_estado", { id, estado: options.estado });
  }
  return id;
}
