import { ArrowLeft, Pencil, User } from "lucide-react";
import { useEffect, useState } from "react";
import { useNavigate } from "react-router-dom";
import { Badge } from "@/components/ui/badge/badge";
import { Button } from "@/components/ui/button/button";
import { Tabs, TabsContent, TabsList, TabsTrigger } from "@/components/ui/tabs/tabs";
import { toast } from "@/components/ui/toast/toast-queue";
import { getPaciente } from "@/lib/commands/get-paciente";
import { updatePaciente } from "@/lib/commands/update-paciente";
import { calcularEdad } from "@/lib/dates";
import type { Paciente, UpdatePaciente } from "@/lib/records";
import { CertificadosTab } from "@/features/certificados/components/certificados-tab";
import { ConsultasTab } from "@/features/consultas/components/consultas-tab";
import { AntecedentesForm } from "@/features/pacientes/components/antecedentes-form";
import { DatosPersonales } from "@/features/pacientes/components/datos-personales";
import { PacienteFormDialog } from "@/features/pacientes/components/paciente-form-dialog";
import { sexoLabel } from "@/features/pacientes/sexo";

export interface PacienteDetailPageProps {
  /** The patient's id from the route. */
  id: number;
}

function PacienteHeader({ paciente, onEdit }: { paciente: Paciente; onEdit: () => void }) {
  const navigate = useNavigate();
  const edad = calcularEdad(paciente.fecha_nacimiento);
  const sexo = sexoLabel(paciente.sexo);
  return (
    <header className="flex items-center gap-4 border-b px-6 py-4">
      <Button variant="ghost" size="sm" aria-label="Volver" onClick={() => navigate("/pacientes")}>
        <ArrowLeft aria-hidden="true" />
      </Button>
      <div className="flex h-12 w-12 shrink-0 items-center justify-center rounded-full bg-primary/10 text-primary">
        <User className="h-6 w-6" aria-hidden="true" />
      </div>
      <div className="min-w-0 flex-1">
        <h1 className="break-words text-xl font-semibold">
          {paciente.apellido}, {paciente.nombre}
        </h1>
        <div className="flex items-center gap-2 text-sm text-muted-foreground">
          {edad !== null && <span>{edad} años</span>}
          {sexo && <Badge variant="secondary">{sexo}</Badge>}
          {paciente.ci && <span>CI: {paciente.ci}</span>}
        </div>
      </div>
      <Button variant="outline" size="sm" onClick={onEdit}>
        <Pencil aria-hidden="true" />
        Editar
      </Button>
    </header>
  );
}

/** One patient's record: identity, consultations, certificates, medical history and personal data. */
export function PacienteDetailPage({ id }: PacienteDetailPageProps) {
  const [paciente, setPaciente] = useState<Paciente | null>(null);
  const [editOpen, setEditOpen] = useState(false);
  const [saving, setSaving] = useState(false);

  useEffect(() => {
    let current = true;
    getPaciente(id)
      .then((answer) => {
        if (current) setPaciente(answer);
      })
      // A failed load keeps "Cargando..." on screen; the sidebar still leads away.
      .catch(() => {});
    return () => {
      current = false;
    };
  }, [id]);

  if (!paciente) {
    return (
      <div className="flex h-full items-center justify-center text-sm text-muted-foreground">
        Cargando...
      </div>
    );
  }

  async function guardar(record: UpdatePaciente) {
    setSaving(true);
    try {
      await updatePaciente(id, record);
      setPaciente(await getPaciente(id));
      setEditOpen(false);
      toast({ title: "Paciente actualizado" });
    } catch (error) {
      toast({ title: "Error al guardar", description: String(error), variant: "destructive" });
    } finally {
      setSaving(false);
    }
  }

  return (
    <div className="flex h-full flex-col">
      <PacienteHeader paciente={paciente} onEdit={() => setEditOpen(true)} />

      <Tabs defaultValue="consultas" className="flex min-h-0 flex-1 flex-col px-6 pt-4">
        <TabsList className="self-start">
          <TabsTrigger value="consultas">Consultas</TabsTrigger>
          <TabsTrigger value="certificados">Certificados</TabsTrigger>
          <TabsTrigger value="antecedentes">Antecedentes</TabsTrigger>
          <TabsTrigger value="datos">Datos personales</TabsTrigger>
        </TabsList>
        <TabsContent value="consultas" className="min-h-0 flex-1 overflow-auto pb-6">
          <ConsultasTab paciente={paciente} />
        </TabsContent>
        <TabsContent value="certificados" className="min-h-0 flex-1 overflow-auto pb-6">
          <CertificadosTab paciente={paciente} />
        </TabsContent>
        <TabsContent value="antecedentes" className="min-h-0 flex-1 overflow-auto pb-6">
          <AntecedentesForm pacienteId={paciente.id} />
        </TabsContent>
        <TabsContent value="datos" className="min-h-0 flex-1 overflow-auto pb-6">
          <DatosPersonales paciente={paciente} />
        </TabsContent>
      </Tabs>

      <PacienteFormDialog
        title="Editar paciente"
        open={editOpen}
        onOpenChange={setEditOpen}
        paciente={paciente}
        onSubmit={guardar}
        saving={saving}
      />
    </div>
  );
}
