import { optionalDate, requiredDate } from "@/lib/form-rules";
import { z } from "@/lib/zod";
import { calcularImc } from "@/features/consultas/imc";
import {
  signoVitalAceptado,
  textoNumerico,
  type SignoVitalTecleado,
} from "@/features/consultas/signos-vitales";
import type { NuevaConsulta } from "@/lib/records";

/** Under a vital sign's box whose text is no number; nothing is saved until it is mended. */
export const MENSAJE_NO_NUMERO = "Número inválido";

const signoVital = () => z.string().check(z.refine(textoNumerico, MENSAJE_NO_NUMERO));

// Every field is held as typed; the vital signs are turned into numbers or null only on saving.
export const consultaFormSchema = z.object({
  fecha: requiredDate(),
  pa_sistolica: signoVital(),
  pa_diastolica: signoVital(),
  frecuencia_cardiaca: signoVital(),
  temperatura: signoVital(),
  saturacion_oxigeno: signoVital(),
  frecuencia_respiratoria: signoVital(),
  peso: signoVital(),
  talla: signoVital(),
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

/** The index of the weight and height that will be sent, shown while the doctor types. */
export function imcTecleado(peso: string, talla: string): number | null {
  return calcularImc(signoVitalAceptado("peso", peso), signoVitalAceptado("talla", talla));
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
