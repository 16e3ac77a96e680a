import { optionalDate, requiredDate } from "@/lib/form-rules";
import { z } from "@/lib/zod";
import { calcularImc } from "@/features/consultas/imc";
import {
  numeroTecleado,
  signoVitalAceptado,
  type SignoVitalTecleado,
} from "@/features/consultas/signos-vitales";
import type { NuevaConsulta } from "@/lib/records";

// Every field is held as typed; the vital signs are turned into numbers or null only on saving.
export const consultaFormSchema = z.object({
  fecha: requiredDate(),
  pa_sistolica: z.string(),
  pa_diastolica: z.string(),
  frecuencia_cardiaca: z.string(),
  temperatura: z.string(),
  saturacion_oxigeno: z.string(),
  frecuencia_respiratoria: z.string(),
  peso: z.string(),
  talla: z.string(),
  motivo_consulta: z.string(),
  anamnesis: z.string(),
  exploracion_fisica: z.string(),
  diagnostico: z.string().check(z.minLength(1, "El diagnóstico es requerido")),
  cie10_codigo: z.string(),
  tratamiento: z.string(),
  observaciones: z.string(),
  proxima_cita: optionalDate(),
});

export type ConsultaFormValues = z.infer<typeof consultaFormSchema>;

export function consultaFormInicial(fecha: string): ConsultaFormValues {
  return {
    fecha,
    pa_sistolica: "",
    pa_diastolica: "",
    frecuencia_cardiaca: "",
    temperatura: "",
    saturacion_oxigeno: "",
    frecuencia_respiratoria: "",
    peso: "",
    talla: "",
    motivo_consulta: "",
    anamnesis: "",
    exploracion_fisica: "",
    diagnostico: "",
    cie10_codigo: "",
    tratamiento: "",
    observaciones: "",
    proxima_cita: "",
  };
}

/** The index as the form shows it while the doctor types. */
export function imcTecleado(peso: string, talla: string): number | null {
  return calcularImc(numeroTecleado(peso), numeroTecleado(talla));
}

const textoOpcional = (text: string): string | null => (text === "" ? null : text);

/** The record to send, with its keys in the order the native side lists them. */
export function nuevaConsultaDesdeFormulario(
  pacienteId: number,
  values: ConsultaFormValues,
): NuevaConsulta {
  const signo = (campo: SignoVitalTecleado) => signoVitalAceptado(campo, values[campo]);
  return {
    paciente_id: pacienteId,
    fecha: values.fecha,
    pa_sistolica: signo("pa_sistolica"),
    pa_diastolica: signo("pa_diastolica"),
    frecuencia_cardiaca: signo("frecuencia_cardiaca"),
    temperatura: signo("temperatura"),
    saturacion_oxigeno: signo("saturacion_oxigeno"),
    frecuencia_respiratoria: signo("frecuencia_respiratoria"),
    peso: signo("peso"),
    talla: signo("talla"),
    imc: imcTecleado(values.peso, values.talla),
    motivo_consulta: textoOpcional(values.motivo_consulta),
    anamnesis: textoOpcional(values.anamnesis),
    exploracion_fisica: textoOpcional(values.exploracion_fisica),
    diagnostico: values.diagnostico,
    cie10_codigo: textoOpcional(values.cie10_codigo),
    tratamiento: textoOpcional(values.tratamiento),
    observaciones: textoOpcional(values.observaciones),
    proxima_cita: textoOpcional(values.proxima_cita),
  };
}
