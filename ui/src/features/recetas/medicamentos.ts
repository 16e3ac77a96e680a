import type { MedicamentoItem } from "@/lib/records";

export const medicamentoVacio: MedicamentoItem = {
  nombre: "",
  dosis: "",
  frecuencia: "",
  duracion: "",
  indicaciones: "",
};

/**
 * The `medicamentos` text of a prescription: a compact JSON array whose entries always carry the
 * five members in their fixed order, empty ones as "".
 */
export function escribirMedicamentos(items: readonly MedicamentoItem[]): string {
  return JSON.stringify(
    items.map(({ nombre, dosis, frecuencia, duracion, indicaciones }) => ({
      nombre,
      dosis,
      frecuencia,
      duracion,
      indicaciones,
    })),
  );
}

function miembro(entry: Record<string, unknown>, key: keyof MedicamentoItem): string {
  const value = entry[key];
  return value === undefined || value === null ? "" : String(value);
}

/** A stored `medicamentos` text read back; anything but a JSON array gives no drugs. */
export function leerMedicamentos(text: string): MedicamentoItem[] {
  let parsed: unknown;
  try {
    parsed = JSON.parse(text);
  } catch {
    return [];
  }
  if (!Array.isArray(parsed)) return [];
  return parsed.map((element: unknown) => {
    const entry = typeof element === "object" && element !== null ? element : {};
    const record = entry as Record<string, unknown>;
    return {
      nombre: miembro(record, "nombre"),
      dosis: miembro(record, "dosis"),
      frecuencia: miembro(record, "frecuencia"),
      duracion: miembro(record, "duracion"),
      indicaciones: miembro(record, "indicaciones"),
    };
  });
}

/** The printed detail line; the dose and the frequency keep their separator whatever follows. */
export function detalleMedicamento(item: MedicamentoItem): string {
  return (
    (item.dosis !== "" ? `Dosis: ${item.dosis} · ` : "") +
    (item.frecuencia !== "" ? `Frecuencia: ${item.frecuencia} · ` : "") +
    (item.duracion !== "" ? `Duración: ${item.duracion}` : "")
  );
}

/** How a stored prescription is listed: its only drug's name, else the number of drugs. */
export function resumenMedicamentos(items: readonly MedicamentoItem[]): string {
  return items.length === 1 ? items[0].nombre : `${items.length} medicamentos`;
}
