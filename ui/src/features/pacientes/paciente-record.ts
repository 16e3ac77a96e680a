import { z } from "@/lib/zod";
import { optionalDate, optionalEmail, requiredText } from "@/lib/form-rules";
import { emptyToNull } from "@/lib/optional-text";
import type { NuevoPaciente, Paciente } from "@/lib/records";

export const pacienteFormSchema = z.object({
  apellido: requiredText(),
  nombre: requiredText(),
  fecha_nacimiento: optionalDate(),
  sexo: z.enum(["", "M", "F", "O"]),
  ci: z.string(),
  ocupacion: z.string(),
  telefono: z.string(),
  email: optionalEmail(),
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
