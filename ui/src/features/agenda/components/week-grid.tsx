import { Plus } from "lucide-react";
import { Badge } from "@/components/ui/badge/badge";
import { CitaChip } from "@/features/agenda/components/cita-chip";
import { citaHour, citasDelDia, HOURS, WEEKDAY_LABELS, weekDays } from "@/features/agenda/week";
import { cn } from "@/lib/cn";
import { todayLocalIso } from "@/lib/dates";
import type { Cita, EstadoCita } from "@/lib/records";

export interface WeekGridProps {
  monday: Date;
  citas: readonly Cita[];
  onNewCita: (fecha: string) => void;
  onEdit: (cita: Cita) => void;
  onEstado: (id: number, estado: EstadoCita) => void;
}

/** Days by hours; the header row stays in place while the grid scrolls. */
export function WeekGrid({ monday, citas, onNewCita, onEdit, onEstado }: WeekGridProps) {
  const today = todayLocalIso();
  const days = weekDays(monday).map((day, index) => {
    const fecha = todayLocalIso(day);
    return {
      fecha,
      label: WEEKDAY_LABELS[index],
      number: day.getDate(),
      isToday: fecha === today,
      citas: citasDelDia(citas, fecha),
    };
  });

  return (
    <div className="flex-1 overflow-auto">
      <table className="w-full table-fixed border-collapse">
        <colgroup>
          <col className="w-14" />
          {days.map((day) => (
            <col key={day.fecha} />
          ))}
        </colgroup>
        <thead>
          <tr>
            <th className="sticky top-0 z-10 border-b bg-card" />
            {days.map((day) => (
              <th
                key={day.fecha}
                scope="col"
                className={cn(
                  "sticky top-0 z-10 border-b border-l bg-card px-2 py-2 font-normal",
                  day.isToday && "text-primary",
                )}
              >
                <div className={cn("text-xs", !day.isToday && "text-muted-foreground")}>
                  {day.label}
                </div>
                <div className="flex items-center justify-center gap-1.5">
                  <span className={cn("text-lg font-semibold", !day.isToday && "text-foreground")}>
                    {day.number}
                  </span>
                  {day.citas.length > 0 && (
                    <Badge variant="secondary" className="px-1.5 py-0 text-[10px]">
                      {day.citas.length}
                    </Badge>
                  )}
                </div>
              </th>
            ))}
          </tr>
        </thead>
        <tbody>
          {HOURS.map((hour) => (
            <tr key={hour}>
              <th
                scope="row"
                className="border-b pr-2 pt-1 text-right align-top text-xs font-normal text-muted-foreground"
              >
                {hour}:00
              </th>
              {days.map((day) => (
                <td
                  key={day.fecha}
                  onClick={() => onNewCita(day.fecha)}
                  className={cn(
                    "group/cell relative h-[52px] cursor-pointer border-b border-l p-1 align-top hover:bg-muted/30",
                    day.isToday && "bg-primary/5",
                  )}
                >
                  {/* The cell itself takes the click; the plus only shows that it can, and so
                      hides while the pointer is on a chip, whose clicks stay there and whose
                      actions it would cover. */}
                  <span
                    aria-hidden="true"
                    className="absolute right-1 top-1 hidden h-4 w-4 items-center justify-center rounded text-muted-foreground hover:bg-muted group-hover/cell:flex group-has-[[data-chip]:hover]/cell:hidden"
                  >
                    <Plus className="h-3 w-3" />
                  </span>
                  <div className="space-y-1">
                    {day.citas
                      .filter((cita) => citaHour(cita) === hour)
                      .map((cita) => (
                        <CitaChip key={cita.id} cita={cita} onEdit={onEdit} onEstado={onEstado} />
                      ))}
                  </div>
                </td>
              ))}
            </tr>
          ))}
        </tbody>
      </table>
    </div>
  );
}
