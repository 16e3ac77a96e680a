/** The sex codes a patient can be stored with, in the order the form offers them. */
export const SEXO_OPCIONES = [
  { value: "M", label: "Masculino" },
  { value: "F", label: "Femenino" },
  { value: "O", label: "Otro" },
] as const;

/** The label of a stored code: "M" and "F" their own, any other non-empty code "Otro". */
export function sexoLabel(sexo: string | null | undefined): string | null {
  if (!sexo) return null;
  if (sexo === "M") return "Masculino";
  if (sexo === "F") return "Femenino";
  return "Otro";
}
