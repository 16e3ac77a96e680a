import { Search, UserPlus, Users } from "lucide-react";
import { useEffect, useLayoutEffect, useRef, useState } from "react";
import { useNavigate } from "react-router-dom";
import { Button } from "@/components/ui/button/button";
import { Input } from "@/components/ui/input/input";
import { toast } from "@/components/ui/toast/toast-queue";
import { createPaciente } from "@/lib/commands/create-paciente";
import type { NuevoPaciente } from "@/lib/records";
import { PacienteFormDialog } from "@/features/pacientes/components/paciente-form-dialog";
import { PacientesTable } from "@/features/pacientes/components/pacientes-table";
import {
  loadPacientes,
  usePacientesListStore,
} from "@/features/pacientes/stores/pacientes-list-store";

const SEARCH_DELAY_MS = 250;

// A failed list load shows nothing; the store keeps what it had.
function loadQuietly(search: string | null) {
  loadPacientes(search).catch(() => {});
}

function ListState({ children }: { children: string }) {
  return (
    <div className="flex h-full flex-col items-center justify-center gap-2 text-muted-foreground">
      <Users className="h-10 w-10 opacity-30" aria-hidden="true" />
      <p className="text-sm">{children}</p>
    </div>
  );
}

/** The patient register: a searchable table of the active patients and the "Nuevo paciente" dialog. */
export function PacientesPage() {
  const navigate = useNavigate();
  const { pacientes, total, loading } = usePacientesListStore();
  const [search, setSearch] = useState("");
  const [dialogOpen, setDialogOpen] = useState(false);
  const [saving, setSaving] = useState(false);
  // The reload after a creation uses the text in the box when it runs, not when the save began.
  const searchRef = useRef(search);
  searchRef.current = search;

  // Before the first paint, so an empty store shows "Cargando..." rather than an empty register.
  useLayoutEffect(() => {
    loadQuietly(null);
  }, []);

  // Started when the screen opens and again at every change of the text, so opening the screen
  // also loads "" once the first timer runs out.
  useEffect(() => {
    const timer = setTimeout(() => loadQuietly(search), SEARCH_DELAY_MS);
    return () => clearTimeout(timer);
  }, [search]);

  async function crearPaciente(record: NuevoPaciente) {
    setSaving(true);
    try {
      await createPaciente(record);
      setDialogOpen(false);
      await loadPacientes(searchRef.current);
      toast({ title: "Paciente creado correctamente" });
    } catch (error) {
      toast({
        title: "Error al crear paciente",
        description: String(error),
        variant: "destructive",
      });
    } finally {
      setSaving(false);
    }
  }

  let content;
  if (pacientes.length > 0) {
    content = (
      <PacientesTable pacientes={pacientes} onOpen={(id) => navigate(`/pacientes/${id}`)} />
    );
  } else if (loading) {
    content = (
      <div className="flex h-full items-center justify-center text-sm text-muted-foreground">
        Cargando...
      </div>
    );
  } else {
    content = <ListState>{search ? "Sin resultados" : "No hay pacientes registrados"}</ListState>;
  }

  return (
    <div className="flex h-full flex-col">
      <header className="flex items-center justify-between border-b px-6 py-4">
        <div>
          <h1 className="text-xl font-semibold">Pacientes</h1>
          <p className="text-sm text-muted-foreground">
            {total} {total === 1 ? "paciente registrado" : "pacientes registrados"}
          </p>
        </div>
        <Button onClick={() => setDialogOpen(true)}>
          <UserPlus aria-hidden="true" />
          Nuevo paciente
        </Button>
      </header>

      <div className="px-6 py-3">
        <div className="relative max-w-sm">
          <Search
            className="pointer-events-none absolute left-3 top-1/2 h-4 w-4 -translate-y-1/2 text-muted-foreground"
            aria-hidden="true"
          />
          <Input
            type="text"
            placeholder="Buscar por nombre, apellido o C.I.…"
            className="pl-9"
            value={search}
            onChange={(event) => setSearch(event.target.value)}
          />
        </div>
      </div>

      <div className="min-h-0 flex-1 overflow-auto px-6 pb-6">{content}</div>

      <PacienteFormDialog
        title="Nuevo paciente"
        open={dialogOpen}
        onOpenChange={setDialogOpen}
        onSubmit={crearPaciente}
        saving={saving}
      />
    </div>
  );
}
