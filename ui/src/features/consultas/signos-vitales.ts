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

// Digits with at most one decimal mark, a comma or a point: doctors here write 36,5.
const NUMERO = /^[+-]?(?:\d+(?:[.,]\d*)?|[.,]\d+)$/;

/** What a vital sign's box may hold: nothing, or a number. */
export function textoNumerico(text: string): boolean {
  const trimmed = text.trim();
  return trimmed === "" || NUMERO.test(trimmed);
}

/** The number typed in a vital sign's box, or null when it is empty or not a number. */
export function numeroTecleado(text: string): number | null {
  const trimmed = text.trim();
  if (!NUMERO.test(trimmed)) return null;
  return Number(trimmed.replace(",", "."));
}

/**
 * The text after an arrow press in a box with this step: the next multiple of the step above or
 * below the typed number (an empty box counts as 0), written with the decimal mark the doctor
 * used; null when the text is no number. The step only serves the arrows and refuses nothing.
 */
export function textoConPaso(text: string, paso: string, sentido: 1 | -1): string | null {
  if (!textoNumerico(text)) return null;
  // Whole units of the step's last decimal, so that 36.5 + 0.1 gives 36.6 and not 36.600000000000001.
  const escala = 10 ** (paso.split(".")[1]?.length ?? 0);
  const unidad = Math.round(Number(paso) * escala);
  const pasos = ((numeroTecleado(text) ?? 0) * escala) / unidad;
  const cercano = Math.round(pasos);
  // A value off the step's grid moves to the nearest multiple in the arrow's direction first.
  const siguiente =
    Math.abs(pasos - cercano) < 1e-9
      ? cercano + sentido
      : sentido > 0
        ? Math.ceil(pasos)
        : Math.floor(pasos);
  const texto = String((siguiente * unidad) / escala);
  return text.includes(",") ? texto.replace(".", ",") : texto;
}

/** The value to send for a vital sign: null when empty or out of the accepted range. */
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
