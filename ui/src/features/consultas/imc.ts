export interface ClaseImc {
  clase: string;
  /** Fixed: the classes keep their colours in every theme. */
  color: string;
}

/**
 * The body-mass index with one decimal, halves rounded upward, or null without a weight or a
 * positive height.
 */
export function calcularImc(peso: number | null, talla: number | null): number | null {
  if (peso === null || peso === 0 || talla === null || !(talla > 0)) return null;
  const metros = talla / 100;
  return Math.round((peso / (metros * metros)) * 10) / 10;
}

/** The class of an already rounded index. */
export function claseImc(imc: number): ClaseImc {
  if (imc < 18.5) return { clase: "Bajo peso", color: "#3B82F6" };
  if (imc < 25) return { clase: "Normal", color: "#16A34A" };
  if (imc < 30) return { clase: "Sobrepeso", color: "#F59E0B" };
  return { clase: "Obesidad", color: "#EF4444" };
}
