import { z } from "@/lib/zod";
import { requiredText } from "@/lib/form-rules";
import { perfilRecord } from "@/lib/perfil-record";
import type { UpsertMedicoPerfil } from "@/lib/records";

/** The city stored when the field is left empty. */
const DEFAULT_CIUDAD = "Bolivia";

// Keys in the order of the fields on screen: the first failing one receives the focus.
export const wizardSchema = z.object({
  apellido: requiredText(),
  nombre: requiredText(),
  especialidad: z.string(),
  matricula_ministerio_salud: requiredText(),
  telefono: z.string(),
  ciudad: z.string(),
  direccion_consultorio: z.string(),
});

export type WizardValues = z.infer<typeof wizardSchema>;

export const WIZARD_DEFAULTS: WizardValues = {
  apellido: "",
  nombre: "",
  especialidad: "",
  matricula_ministerio_salud: "",
  telefono: "",
  ciudad: DEFAULT_CIUDAD,
  direccion_consultorio: "",
};

/** The profile the wizard stores: no e-mail yet, "Bolivia" for an empty city, the text letterhead. */
export function toUpsertMedicoPerfil(values: WizardValues): UpsertMedicoPerfil {
  const ciudad = values.ciudad === "" ? DEFAULT_CIUDAD : values.ciudad;
  return perfilRecord({ ...values, email: "", ciudad }, null);
}
