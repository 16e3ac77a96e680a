import { useCallback, useEffect, useState } from "react";

/**
 * A patient's records as a tab shows them: loaded when the tab is shown and whenever the patient
 * changes, and again on `recargar`. A failed load leaves the list as it was.
 */
export function useRegistrosPaciente<T>(
  leer: (pacienteId: number) => Promise<T[]>,
  pacienteId: number,
) {
  const [registros, setRegistros] = useState<T[]>([]);
  const [cargando, setCargando] = useState(false);

  const recargar = useCallback(async () => {
    setCargando(true);
    try {
      setRegistros(await leer(pacienteId));
    } catch {
      // Nothing is shown for a failed load.
    } finally {
      setCargando(false);
    }
  }, [leer, pacienteId]);

  useEffect(() => {
    void recargar();
  }, [recargar]);

  return { registros, cargando, recargar };
}
