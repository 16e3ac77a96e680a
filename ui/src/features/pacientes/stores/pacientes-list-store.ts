import { create } from "zustand";
import { getPacientes } from "@/lib/commands/get-pacientes";
import { getPatientCount } from "@/lib/commands/get-patient-count";
import type { Paciente } from "@/lib/records";

interface PacientesListState {
  pacientes: Paciente[];
  total: number;
  loading: boolean;
}

// Lives as long as the page and is never saved, so coming back to the list shows the last load
// at once while the new one runs.
export const usePacientesListStore = create<PacientesListState>()(() => ({
  pacientes: [],
  total: 0,
  loading: false,
}));

/**
 * Loads the rows for a search text (sent as typed; null for none) together with the total of
 * active patients. A failure leaves the last rows and total in place and reaches the caller.
 * No load is cancelled: whichever answers last wins.
 */
export async function loadPacientes(search: string | null): Promise<void> {
  usePacientesListStore.setState({ loading: true });
  try {
    const [pacientes, total] = await Promise.all([getPacientes(search), getPatientCount()]);
    usePacientesListStore.setState({ pacientes, total });
  } finally {
    usePacientesListStore.setState({ loading: false });
  }
}
