import { z } from "@/lib/zod";
import { requiredDate, requiredTime } from "@/lib/form-rules";
import { emptyToNull } from "@/lib/optional-text";
import { citaHora } from "@/lib/citas";
import type { Cita, NuevaCita } from "@/lib/records";

/** A new appointment starts at nine, whichever hour row was clicked. */
const DEFAULT_HORA = "09:00";

// Keys in the order of the fields on screen: the first failing one receives the focus.
export const citaSchema = z.object({
  paciente_id: z.string().check(z.minLength(1, "Selecciona un paciente")),
  fecha: requiredDate("Requerido"),
  hora: requiredTime(),
  motivo: z.string(),
  notas: z.string(),
});

export type CitaValues = z.infer<typeof citaSchema>;

/** The form's start: the appointment being edited, or a new one on the default date. */
export function citaFormDefaults(cita: Cita | null, defaultDate: string | null): CitaValues {
  if (cita !== null) {
    return {
      paciente_id: String(cita.paciente_id),
      fecha: cita.fecha_hora.slice(0, 10),
      hora: citaHora(cita.fecha_hora),
      motivo: cita.motivo ?? "",
      notas: cita.notas ?? "",
    };
  }
  return { paciente_id: "", fecha: defaultDate ?? "", hora: DEFAULT_HORA, motivo: "", notas: "" };
}

export function toNuevaCita(values: CitaValues): NuevaCita {
  return {
    paciente_id: Number(values.paciente_id),
    fecha_hora: `${values.fecha}T${values.hora}:00`,
    motivo: emptyToNull(values.motivo),
    notas: emptyToNull(values.notas),
  };
}
