import { CalendarDays, CirclePlus } from "lucide-react";
import { Link, useNavigate } from "react-router-dom";
import { Badge } from "@/components/ui/badge/badge";
import { Button } from "@/components/ui/button/button";
import { Skeleton } from "@/components/ui/skeleton/skeleton";
import { CitaEstado } from "@/features/dashboard/components/cita-estado";
import { countPendientes, pacienteInicial } from "@/features/dashboard/dashboard-texts";
import { citaHora } from "@/lib/citas";
import { cn } from "@/lib/cn";
import { FOCUS_RING } from "@/lib/focus-ring";
import type { Cita } from "@/lib/records";

const PLACEHOLDER_ROWS = [0, 1, 2];

function LoadingRows() {
  return (
    <div className="space-y-3 p-5" aria-busy="true">
      {PLACEHOLDER_ROWS.map((row) => (
        <div key={row} className="flex items-center gap-4">
          <Skeleton className="h-4 w-10" />
          <Skeleton className="h-8 w-8 rounded-full" />
          <div className="space-y-1.5">
            <Skeleton className="h-3.5 w-40" />
            <Skeleton className="h-3 w-24" />
          </div>
        </div>
      ))}
    </div>
  );
}

function EmptyDay({ onNuevaCita }: { onNuevaCita: () => void }) {
  return (
    <div className="flex h-40 flex-col items-center justify-center gap-2 text-muted-foreground">
      <CalendarDays className="h-8 w-8 opacity-25" aria-hidden="true" />
      <p className="text-sm">Sin citas programadas para hoy</p>
      <Button variant="outline" size="sm" className="gap-1.5" onClick={onNuevaCita}>
        <CirclePlus className="!size-3.5" aria-hidden="true" />
        Nueva cita
      </Button>
    </div>
  );
}

/** A link to the agenda, so that Tab reaches it and Enter opens it like a click. */
function CitaRow({ cita }: { cita: Cita }) {
  return (
    <li>
      <Link
        to="/agenda"
        className={cn(
          "flex cursor-pointer items-center gap-4 px-5 py-3 hover:bg-accent/40",
          FOCUS_RING,
        )}
      >
        <div className="w-12 shrink-0 text-center text-sm font-semibold text-foreground">
          {citaHora(cita.fecha_hora)}
        </div>
        <div className="flex h-8 w-8 shrink-0 items-center justify-center rounded-full bg-primary/10 text-xs font-semibold text-primary">
          {pacienteInicial(cita.paciente_apellido)}
        </div>
        <div className="min-w-0 flex-1">
          <p className="truncate text-sm font-medium">
            {cita.paciente_apellido}, {cita.paciente_nombre}
          </p>
          {cita.motivo && <p className="truncate text-xs text-muted-foreground">{cita.motivo}</p>}
        </div>
        <CitaEstado estado={cita.estado} />
      </Link>
    </li>
  );
}

export interface CitasHoyCardProps {
  citas: readonly Cita[];
  loading: boolean;
}

/** Today's appointments in the order received, every state included. */
export function CitasHoyCard({ citas, loading }: CitasHoyCardProps) {
  const navigate = useNavigate();
  const openAgenda = () => navigate("/agenda");
  const pendientes = countPendientes(citas);
  return (
    <section className="rounded-xl border bg-card lg:col-span-2">
      <div className="flex items-center justify-between border-b px-5 py-4">
        <div className="flex items-center gap-2">
          <CalendarDays className="h-4 w-4 text-primary" aria-hidden="true" />
          <h2 className="text-sm font-semibold">Citas de hoy</h2>
          {pendientes > 0 && (
            <Badge className="h-5 px-1.5 text-[10px]">{pendientes} pendientes</Badge>
          )}
        </div>
        <Button variant="ghost" size="sm" onClick={openAgenda}>
          Ver agenda →
        </Button>
      </div>
      {loading ? (
        <LoadingRows />
      ) : citas.length === 0 ? (
        <EmptyDay onNuevaCita={openAgenda} />
      ) : (
        <ul className="divide-y">
          {citas.map((cita) => (
            <CitaRow key={cita.id} cita={cita} />
          ))}
        </ul>
      )}
    </section>
  );
}
