import { Check, Pencil, X, type LucideIcon } from "lucide-react";
import { estadoLook } from "@/features/agenda/components/cita-estados";
import { cn } from "@/lib/cn";
import { FOCUS_RING } from "@/lib/focus-ring";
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
      className={cn("rounded p-0.5 hover:bg-black/10", FOCUS_RING)}
    >
      <Icon className="h-3 w-3" aria-hidden="true" />
    </button>
  );
}

/** The chip's tooltip: the name and reason that its lines may cut. */
function citaTitle(cita: Cita): string {
  const nombre = `${cita.paciente_apellido}, ${cita.paciente_nombre}`;
  return cita.motivo ? `${nombre} · ${cita.motivo}` : nombre;
}

/**
 * One appointment in a grid cell. Its actions show while the pointer is over it or the keyboard
 * focus is on it or in it: Tab stops on the chip, which shows them, and then on each of them.
 */
export function CitaChip({ cita, onEdit, onEstado }: CitaChipProps) {
  const look = estadoLook(cita.estado);
  return (
    // Clicks on a chip never reach the cell, which would open a new appointment.
    <div
      tabIndex={0}
      role="group"
      data-chip=""
      aria-label={citaTitle(cita)}
      className={cn("group/chip relative rounded px-1.5 py-1 text-xs", look?.chipClass, FOCUS_RING)}
      title={citaTitle(cita)}
      onClick={(event) => event.stopPropagation()}
    >
      <div className="flex items-start gap-1">
        <p className="min-w-0 flex-1 truncate font-medium">
          {cita.paciente_apellido}, {cita.paciente_nombre}
        </p>
        {/* In the line's flow, the icons sit on the chip's own ground and the name is cut
            before them instead of running under them. */}
        <div className="hidden shrink-0 gap-0.5 group-focus-within/chip:flex group-hover/chip:flex">
          {cita.estado === "programada" && (
            <>
              <ChipAction
                label="Completar"
                icon={Check}
                onClick={() => onEstado(cita.id, "completada")}
              />
              <ChipAction
                label="Cancelar"
                icon={X}
                onClick={() => onEstado(cita.id, "cancelada")}
              />
            </>
          )}
          <ChipAction label="Editar" icon={Pencil} onClick={() => onEdit(cita)} />
        </div>
      </div>
      <p className="truncate opacity-75">
        {citaHora(cita.fecha_hora)}
        {cita.motivo ? ` · ${cita.motivo}` : ""}
      </p>
    </div>
  );
}
