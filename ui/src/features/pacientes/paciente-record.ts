import { z } from "zod";
import { emptyToNull } from "@/lib/optional-text";
import type { NuevoPaciente, Paciente } from "@/lib/records";

// Letters, digits and _ ' + - . before the @ (never a leading dot, never two dots in a row, the
// last one not a dot or an apostrophe), then dotted labels and a top label of two or more letters.
// The e-mail input's own check runs before this one and lets some addresses through that this
// refuses, such as a domain without a dot.
const EMAIL_PATTERN =
  /^(?!\.)(?!.*\.\.)[A-Za-z0-9_'+\-.]*[A-Za-z0-9_+-]@([A-Za-z0-9][A-Za-z0-9-]*\.)+[A-Za-z]{2,}$/;

export const pacienteFormSchema = z.object({
  apellido: z.string().min(1, "Requerido"),
  nombre: z.string().min(1, "Requerido"),
  fecha_nacimiento: z.string(),
  sexo: z.enum(["", "M", "F", "O"]),
  ci: z.string(),
  ocupacion: z.string(),
  telefono: z.string(),
  email: z.union([z.literal(""), z.string().regex(EMAIL_PATTERN, "Email inválido")]),
  direccion: z.string(),
  contacto_emergencia: z.string(),
  telefono_emergencia: z.string(),
});

export type PacienteFormValues = z.infer<typeof pacienteFormSchema>;

const EMPTY_VALUES: PacienteFormValues = {
  apellido: "",
  nombre: "",
  fecha_nacimiento: "",
  sexo: "",
  ci: "",
  ocupacion: "",
  telefono: "",
  email: "",
  direccion: "",
  contacto_emergencia: "",
  telefono_emergencia: "",
};

function sexoValue(sexo: string | null): PacienteFormValues["sexo"] {
  return sexo === "M" || sexo === "F" || sexo === "O" ? sexo : "";
}

/** The form's starting values: empty for a new patient, the stored ones (null as empty) to edit. */
export function pacienteFormValues(paciente?: Paciente): PacienteFormValues {
  if (!paciente) return EMPTY_VALUES;
  return {
    apellido: paciente.apellido,
    nombre: paciente.nombre,
    fecha_nacimiento: paciente.fecha_nacimiento ?? "",
    sexo: sexoValue(paciente.sexo),
    ci: paciente.ci ?? "",
    ocupacion: paciente.ocupacion ?? "",
    telefono: paciente.telefono ?? "",
    email: paciente.email ?? "",
    direccion: paciente.direccion ?? "",
    contacto_emergencia: paciente.contacto_emergencia ?? "",
    telefono_emergencia: paciente.telefono_emergencia ?? "",
  };
}

/** The record the form submits, keys in the order the commands read them; names as typed. */
export function pacienteRecord(values: PacienteFormValues): NuevoPaciente {
  return {
    nombre: values.nombre,
    apellido: values.apellido,
    fecha_nacimiento: emptyToNull(values.fecha_nacimiento),
    sexo: emptyToNull(values.sexo),
    ci: emptyToNull(values.ci),
    telefono: emptyToNull(values.telefono),
    email: emptyToNull(values.email),
    direccion: emptyToNull(values.direccion),
    ocupacion: emptyToNull(values.ocupacion),
    contacto_emergencia: emptyToNull(values.contacto_emergencia),
    telefono_emergencia: emptyToNull(values.telefono_emergencia),
  };
}
