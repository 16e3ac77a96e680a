import type { RadioOption } from "@/components/ui/radio-group-field/radio-group-field";
import { emptyToNull } from "@/lib/optional-text";
import type { Antecedentes, AntecedentesInput } from "@/lib/records";

export const TABACO_OPCIONES: readonly RadioOption[] = [
  { value: "no", label: "No" },
  { value: "ex", label: "Ex" },
  { value: "si", label: "Sí" },
];

export const ALCOHOL_OPCIONES: readonly RadioOption[] = [
  { value: "no", label: "No" },
  { value: "ocasional", label: "Ocasional" },
  { value: "frecuente", label: "Frecuente" },
];

export const ACTIVIDAD_FISICA_OPCIONES: readonly RadioOption[] = [
  { value: "sedentario", label: "Sedentario" },
  { value: "moderado", label: "Moderado" },
  { value: "activo", label: "Activo" },
];

export interface AntecedentesFormValues {
  alergias: string;
  enfermedades_cronicas: string;
  medicamentos_actuales: string;
  cirugias_previas: string;
  hospitalizaciones: string;
  antecedentes_familiares: string;
  tabaco: string;
  alcohol: string;
  actividad_fisica: string;
}

/** What the form holds before anything is loaded, and for a patient without a history yet. */
export const ANTECEDENTES_DEFAULTS: AntecedentesFormValues = {
  alergias: "",
  enfermedades_cronicas: "",
  medicamentos_actuales: "",
  cirugias_previas: "",
  hospitalizaciones: "",
  antecedentes_familiares: "",
  tabaco: "no",
  alcohol: "no",
  actividad_fisica: "sedentario",
};

/** A stored history in the form: null texts as empty, null choices as their defaults. */
export function antecedentesFormValues(antecedentes: Antecedentes): AntecedentesFormValues {
  return {
    alergias: antecedentes.alergias ?? "",
    enfermedades_cronicas: antecedentes.enfermedades_cronicas ?? "",
    medicamentos_actuales: antecedentes.medicamentos_actuales ?? "",
    cirugias_previas: antecedentes.cirugias_previas ?? "",
    hospitalizaciones: antecedentes.hospitalizaciones ?? "",
    antecedentes_familiares: antecedentes.antecedentes_familiares ?? "",
    tabaco: antecedentes.tabaco || ANTECEDENTES_DEFAULTS.tabaco,
    alcohol: antecedentes.alcohol || ANTECEDENTES_DEFAULTS.alcohol,
    actividad_fisica: antecedentes.actividad_fisica || ANTECEDENTES_DEFAULTS.actividad_fisica,
  };
}

/** The record the form saves, keys in the order the command reads them; no id or timestamp. */
export function antecedentesRecord(
  pacienteId: number,
  values: AntecedentesFormValues,
): AntecedentesInput {
  return {
    paciente_id: pacienteId,
    alergias: emptyToNull(values.alergias),
    enfermedades_cronicas: emptyToNull(values.enfermedades_cronicas),
    medicamentos_actuales: emptyToNull(values.medicamentos_actuales),
    cirugias_previas: emptyToNull(values.cirugias_previas),
    hospitalizaciones: emptyToNull(values.hospitalizaciones),
    tabaco: values.tabaco || ANTECEDENTES_DEFAULTS.tabaco,
    alcohol: values.alcohol || ANTECEDENTES_DEFAULTS.alcohol,
    actividad_fisica: values.actividad_fisica || ANTECEDENTES_DEFAULTS.actividad_fisica,
    antecedentes_familiares: emptyToNull(values.antecedentes_familiares),
  };
}
