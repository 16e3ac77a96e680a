import type { Consulta } from "@/lib/records";

export type SignoVitalTecleado =
  | "pa_sistolica"
  | "pa_diastolica"
  | "frecuencia_cardiaca"
  | "temperatura"
  | "saturacion_oxigeno"
  | "frecuencia_respiratoria"
  | "peso"
  | "talla";

const enteroPositivo = (value: number) => Number.isInteger(value) && value > 0;
const positivo = (value: number) => value > 0;
const porcentaje = (value: number) => Number.isInteger(value) && value >= 0 && value <= 100;

/** What the page accepts for each typed vital sign; anything else is sent as null. */
const ACEPTA: Record<SignoVitalTecleado, (value: number) => boolean> = {
  pa_sistolica: enteroPositivo,
  pa_diastolica: enteroPositivo,
  frecuencia_cardiaca: enteroPositivo,
  temperatura: positivo,
  saturacion_oxigeno: porcentaje,
  frecuencia_respiratoria: enteroPositivo,
  peso: positivo,
  talla: positivo,
};

/** The number a number field holds, or null when it is empty or not a number. */
export function numeroTecleado(text: string): number | null {
  if (text.trim() === "") return null;
  const value = Number(text);
  return Number.isFinite(value) ? value : null;
}

/** The value to send for a vital sign: null when empty or not accepted, never a message. */
export function signoVitalAceptado(campo: SignoVitalTecleado, text: string): number | null {
  const value = numeroTecleado(text);
  return value !== null && ACEPTA[campo](value) ? value : null;
}

export interface ChipSignoVital {
  etiqueta: string;
  valor: string;
}

const conValor = (value: number | null): value is number => value !== null && value !== 0;

function presionCompleta(consulta: Consulta): boolean {
  return conValor(consulta.pa_sistolica) && conValor(consulta.pa_diastolica);
}

/**
 * The chips of an opened card, or none when neither the pressure, the heart rate, the
 * temperature, the saturation nor the weight holds a value other than 0. A height or an index
 * alone shows no row; the respiratory rate is never shown.
 */
export function chipsSignosVitales(consulta: Consulta): ChipSignoVital[] {
  const visible =
    presionCompleta(consulta) ||
    conValor(consulta.frecuencia_cardiaca) ||
    conValor(consulta.temperatura) ||
    conValor(consulta.saturacion_oxigeno) ||
    conValor(consulta.peso);
  if (!visible) return [];

  const chips: ChipSignoVital[] = [];
  const add = (etiqueta: string, value: number | null, unidad: string) => {
    if (value !== null) chips.push({ etiqueta, valor: `${value}${unidad}` });
  };
  if (presionCompleta(consulta)) {
    chips.push({
      etiqueta: "PA",
      valor: `${consulta.pa_sistolica}/${consulta.pa_diastolica} mmHg`,
    });
  }
  add("FC", consulta.frecuencia_cardiaca, " lpm");
  add("Temp", consulta.temperatura, "°C");
  add("SpO₂", consulta.saturacion_oxigeno, "%");
  add("Peso", consulta.peso, " kg");
  add("Talla", consulta.talla, " cm");
  add("IMC", consulta.imc, "");
  return chips;
}
