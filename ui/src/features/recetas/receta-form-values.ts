import { requiredDate } from "@/lib/form-rules";
import { z } from "@/lib/zod";
import { escribirMedicamentos, medicamentoVacio } from "@/features/recetas/medicamentos";
import type { MedicamentoItem, NuevaReceta } from "@/lib/records";

// Nothing is trimmed: a single blank is a name.
const medicamentoSchema = z.object({
  nombre: z.string().check(z.minLength(1, "Requerido")),
  dosis: z.string(),
  frecuencia: z.string(),
  duracion: z.string(),
  indicaciones: z.string(),
});

/** The drug entries and general indications, alike in the dialog and on the page. */
export const recetaFormSchema = z.object({
  medicamentos: z.array(medicamentoSchema).check(z.minLength(1, "Agrega al menos un medicamento")),
  indicaciones_generales: z.string(),
});

export type RecetaFormValues = z.infer<typeof recetaFormSchema>;

export function recetaFormInicial(): RecetaFormValues {
  return { medicamentos: [{ ...medicamentoVacio }], indicaciones_generales: "" };
}

export interface RecetaOrigen {
  consulta_id: number | null;
  paciente_id: number;
  fecha: string;
}

export function nuevaRecetaDesdeFormulario(
  origen: RecetaOrigen,
  values: RecetaFormValues,
): NuevaReceta {
  return {
    consulta_id: origen.consulta_id,
    paciente_id: origen.paciente_id,
    fecha: origen.fecha,
    medicamentos: escribirMedicamentos(values.medicamentos),
    indicaciones_generales:
      values.indicaciones_generales === "" ? null : values.indicaciones_generales,
  };
}

/** What a sheet prints for one prescription. */
export interface RecetaImpresa {
  pacienteNombre: string;
  pacienteCi: string | null;
  fecha: string;
  medicamentos: MedicamentoItem[];
  indicaciones_generales: string | null;
}

/** The page adds the chosen patient and a date of its own. */
export const recetasPageSchema = z.extend(recetaFormSchema, {
  paciente_id: z.int().check(z.minimum(1, "Selecciona un paciente")),
  fecha: requiredDate(),
});

export type RecetasPageValues = z.infer<typeof recetasPageSchema>;

export function recetasPageInicial(fecha: string): RecetasPageValues {
  return { ...recetaFormInicial(), paciente_id: 0, fecha };
}
