/** How each appointment state looks in the grid and in the legend. */
export interface EstadoLook {
  estado: string;
  label: string;
  chipClass: string;
  dotClass: string;
}

export const ESTADO_LOOKS: readonly EstadoLook[] = [
  {
    estado: "programada",
    label: "Programada",
    chipClass: "bg-primary/10 text-primary",
    dotClass: "bg-primary",
  },
  {
    estado: "completada",
    label: "Completada",
    chipClass: "bg-[#DCFCE7] text-[#15803D]",
    dotClass: "bg-[#22C55E]",
  },
  {
    estado: "cancelada",
    label: "Cancelada",
    chipClass: "bg-[#FEF2F2] text-[#DC2626]",
    dotClass: "bg-[#F87171]",
  },
];

export function estadoLook(estado: string): EstadoLook | undefined {
  return ESTADO_LOOKS.find((look) => look.estado === estado);
}
