import { Check, Pencil, X, type LucideIcon } from "lucide-react";
import { estadoLook } from "@/features/agenda/components/cita-estados";
import { cn } from "@/lib/cn";
import { citaHora } from "@/lib/citas";
import type { Cita, EstadoCita } from "@/lib/records";

export interface CitaChipProps {
  cita: Cita;
  onEdit: (cita: Cita) => void;
  onEstado: (id: number, estado: EstadoCita) => void;
}

function ChipAction({
  label,
  icon: Icon,
  onClick,
}: {
  label: string;
  icon: LucideIcon;
  onClick: () => void;
}) {
  return (
    <button
      type="button"
      title={label}
      aria-label={label}
      onClick={onClick}
      className="rounded p-0.5 hover:bg-black/10"
    >
      <Icon className="h-3 w-3" aria-hidden="true" />
    </button>
  );
}

/** One appointment in a grid cell; its actions show while the pointer is over it. */
export function CitaChip({ cita, onEdit, onEstado }: CitaChipProps) {
  const look = estadoLook(cita.estado);
  return (
    // Clicks on a chip never reach the cell, which would open a new appointment.
    <div
      className={cn("group/chip relative rounded px-1.5 py-1 text-xs", look?.chipClass)}
      onClick={(event) => event.stopPropagation()}
    >
      <p className="truncate font-medium">
        {cita.paciente_apellido}, {cita.paciente_nombre}
      </p>
      <p className="truncate opacity-75">
        {citaHora(cita.fecha_hora)}
        {cita.motivo ? ` · ${cita.motivo}` : ""}
      </p>
      <div className="absolute right-1 top-1 hidden gap-0.5 group-hover/chip:flex">
        {cita.estado === "programada" && (
          <>
            <ChipAction
              label="Completar"
              icon={Check}
              onClick={() => onEstado(cita.id, "completada")}
            />
            <ChipAction label="Cancelar" icon={X} onClick={() => onEstado(cita.id, "cancelada")} />
          </>
        )}
        <ChipAction label="Editar" icon={Pencil} onClick={() => onEdit(cita)} />
      </div>
    </div>
  );
}
