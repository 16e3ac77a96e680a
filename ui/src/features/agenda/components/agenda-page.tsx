import { ChevronLeft, ChevronRight, Plus } from "lucide-react";
import { useCallback, useEffect, useRef, useState } from "react";
import { Button } from "@/components/ui/button/button";
import { Dialog, DialogContent, DialogHeader, DialogTitle } from "@/components/ui/dialog/dialog";
import { toast } from "@/components/ui/toast/toast-queue";
import { ESTADO_LOOKS } from "@/features/agenda/components/cita-estados";
import { CitaForm } from "@/features/agenda/components/cita-form";
import { WeekGrid } from "@/features/agenda/components/week-grid";
import { addDays, weekRange, weekStart, weekTitle } from "@/features/agenda/week";
import { cn } from "@/lib/cn";
import { createCita } from "@/lib/commands/create-cita";
import { getCitas } from "@/lib/commands/get-citas";
import { updateCita } from "@/lib/commands/update-cita";
import { updateCitaEstado } from "@/lib/commands/update-cita-estado";
import type { Cita, EstadoCita, NuevaCita } from "@/lib/records";

interface DialogState {
  open: boolean;
  /** The appointment being edited; null when creating. */
  editing: Cita | null;
  defaultDate: string | null;
}

const CLOSED: DialogState = { open: false, editing: null, defaultDate: null };

function errorToast(error: unknown) {
  toast({ title: "Error", description: String(error), variant: "destructive" });
}

function Legend() {
  return (
    // In the smallest window the legend folds onto more lines, so the week's title keeps one.
    <div className="flex flex-wrap items-center justify-end gap-x-3 gap-y-0.5">
      {ESTADO_LOOKS.map((look) => (
        <div key={look.estado} className="flex items-center gap-1.5">
          <span className={cn("h-2 w-2 rounded-full", look.dotClass)} aria-hidden="true" />
          <span className="text-xs text-muted-foreground">{look.label}</span>
        </div>
      ))}
    </div>
  );
}

/** One week of appointments, Monday to Sunday, 7:00 to 19:00. */
export function AgendaPage() {
  const [monday, setMonday] = useState(() => weekStart(new Date()));
  const [citas, setCitas] = useState<Cita[]>([]);
  const [loading, setLoading] = useState(false);
  const [dialog, setDialog] = useState<DialogState>(CLOSED);
  const [saving, setSaving] = useState(false);
  // Only the newest load may replace the list, so a quick week change cannot show stale data.
  const latestLoad = useRef(0);

  const loadWeek = useCallback(async () => {
    const load = ++latestLoad.current;
    const { fechaInicio, fechaFin } = weekRange(monday);
    setLoading(true);
    try {
      const loaded = await getCitas(fechaInicio, fechaFin);
      if (load === latestLoad.current) {
        setCitas(loaded);
      }
    } catch {
      // A failed load keeps the last list and says nothing.
    } finally {
      if (load === latestLoad.current) {
        setLoading(false);
      }
    }
  }, [monday]);

  useEffect(() => {
    void loadWeek();
  }, [loadWeek]);

  async function save(data: NuevaCita) {
    setSaving(true);
    try {
      if (dialog.editing !== null) {
        await updateCita(dialog.editing.id, data);
        toast({ title: "Cita actualizada" });
      } else {
        await createCita(data);
        toast({ title: "Cita creada" });
      }
      setDialog(CLOSED);
      await loadWeek();
    } catch (error) {
      errorToast(error);
    } finally {
      setSaving(false);
    }
  }

  function changeEstado(id: number, estado: EstadoCita) {
    updateCitaEstado(id, estado).then(() => loadWeek(), errorToast);
  }

  return (
    <div className="flex h-full flex-col">
      <header className="flex h-16 shrink-0 items-center justify-between gap-4 border-b bg-card px-6">
        <div className="flex items-center gap-2">
          <Button variant="outline" size="sm" onClick={() => setMonday(weekStart(new Date()))}>
            Hoy
          </Button>
          <Button
            variant="ghost"
            size="sm"
            className="w-9 px-0"
            aria-label="Semana anterior"
            title="Semana anterior"
            onClick={() => setMonday(addDays(monday, -7))}
          >
            <ChevronLeft />
          </Button>
          <Button
            variant="ghost"
            size="sm"
            className="w-9 px-0"
            aria-label="Semana siguiente"
            title="Semana siguiente"
            onClick={() => setMonday(addDays(monday, 7))}
          >
            <ChevronRight />
          </Button>
          <h1 className="whitespace-nowrap text-lg font-semibold text-foreground">
            {weekTitle(monday)}
          </h1>
          {loading && <span className="text-xs text-muted-foreground">Cargando…</span>}
        </div>
        <div className="flex min-w-0 items-center gap-4">
          <Legend />
          <Button
            size="sm"
            onClick={() => setDialog({ open: true, editing: null, defaultDate: null })}
          >
            <Plus />
            Nueva cita
          </Button>
        </div>
      </header>
      <WeekGrid
        monday={monday}
        citas={citas}
        onNewCita={(fecha) => setDialog({ open: true, editing: null, defaultDate: fecha })}
        onEdit={(cita) => setDialog({ open: true, editing: cita, defaultDate: null })}
        onEstado={changeEstado}
      />
      <Dialog open={dialog.open} onOpenChange={(open) => !open && setDialog(CLOSED)}>
        <DialogContent className="max-w-md">
          <DialogHeader>
            <DialogTitle>{dialog.editing !== null ? "Editar cita" : "Nueva cita"}</DialogTitle>
          </DialogHeader>
          <CitaForm
            cita={dialog.editing}
            defaultDate={dialog.defaultDate}
            onSubmit={save}
            onCancel={() => setDialog(CLOSED)}
            saving={saving}
          />
        </DialogContent>
      </Dialog>
    </div>
  );
}
