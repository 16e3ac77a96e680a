import { create } from "zustand";
import type { MedicoPerfil } from "@/lib/records";

interface PerfilState {
  perfil: MedicoPerfil | null;
  setPerfil: (perfil: MedicoPerfil | null) => void;
}

// Lives as long as the page; AppRoot fills it from get_medico_perfil at start-up.
export const usePerfilStore = create<PerfilState>()((set) => ({
  perfil: null,
  setPerfil: (perfil) => set({ perfil }),
}));
