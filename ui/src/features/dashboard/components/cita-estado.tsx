import { CircleCheckBig, CircleX, Clock, type LucideIcon } from "lucide-react";

interface EstadoLook {
  icon: LucideIcon;
  iconClass: string;
  label: string;
}

const ESTADOS: Record<string, EstadoLook> = {
  programada: { icon: Clock, iconClass: "text-primary", label: "Programada" },
  completada: { icon: CircleCheckBig, iconClass: "text-[#22C55E]", label: "Completada" },
  cancelada: { icon: CircleX, iconClass: "text-[#F87171]", label: "Cancelada" },
};

export interface CitaEstadoProps {
  estado: string;
}

/** The state icon and label at the end of an appointment row. */
export function CitaEstado({ estado }: CitaEstadoProps) {
  const look = ESTADOS[estado];
  if (look === undefined) {
    return null;
  }
  const Icon = look.icon;
  return (
    <div className="flex shrink-0 items-center gap-1">
      <Icon className={`h-3.5 w-3.5 ${look.iconClass}`} aria-hidden="true" />
      <span className="text-xs text-muted-foreground">{look.label}</span>
    </div>
  );
}
