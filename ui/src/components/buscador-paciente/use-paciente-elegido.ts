import { useState } from "react";
import type { Paciente } from "@/lib/records";

/**
 * The patient chosen in a page's picker. `olvidar` also gives the picker a new key, which empties
 * its search text and suggestions.
 */
export function usePacienteElegido() {
  const [paciente, setPaciente] = useState<Paciente | null>(null);
  const [clave, setClave] = useState(0);
  return {
    paciente,
    claveBuscador: clave,
    elegir: setPaciente,
    olvidar: () => {
      setPaciente(null);
      setClave((anterior) => anterior + 1);
    },
  };
}
