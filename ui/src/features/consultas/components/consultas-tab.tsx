import { CirclePlus } from "lucide-react";
import { useCallback, useEffect, useState } from "react";
import { Button } from "@/components/ui/button/button";
import { Dialog, DialogContent, DialogHeader, DialogTitle } from "@/components/ui/dialog/dialog";
import { ConsultaCard } from "@/features/consultas/components/consulta-card";
import { ConsultaForm } from "@/features/consultas/components/consulta-form";
import { getConsultas } from "@/lib/commands/get-consultas";
import type { Consulta, Paciente } from "@/lib/records";

export interface ConsultasTabProps {
  paciente: Paciente;
}

/** The patient's consultations, newest first, and the dialog that records a new one. */
export function ConsultasTab({ paciente }: ConsultasTabProps) {
  const [consultas, setConsultas] = useState<Consulta[]>([]);
  const [cargando, setCargando] = useState(false);
  const [dialogoAbierto, setDialogoAbierto] = useState(false);

  const cargar = useCallback(async () => {
    setCargando(true);
    try {
      setConsultas(await getConsultas(paciente.id));
    } catch {
      // A failed load leaves the list as it was.
    } finally {
      setCargando(false);
    }
  }, [paciente.id]);

  useEffect(() => {
    void cargar();
  }, [cargar]);

  return (
    <div className="space-y-4">
      <div className="flex items-center justify-between">
        <span className="text-sm text-muted-foreground">
          {consultas.length} {consultas.length === 1 ? "consulta" : "consultas"}
        </span>
        <Button size="sm" onClick={() => setDialogoAbierto(true)}>
          <CirclePlus aria-hidden="true" />
          Nueva consulta
        </Button>
      </div>

      {cargando ? (
        <p className="text-sm text-muted-foreground">Cargando...</p>
      ) : consultas.length === 0 ? (
        <div className="flex h-32 items-center justify-center rounded-lg border border-dashed text-sm text-muted-foreground">
          Sin consultas registradas
        </div>
      ) : (
        <div className="space-y-2">
          {consultas.map((consulta) => (
            <ConsultaCard key={consulta.id} consulta={consulta} paciente={paciente} />
          ))}
        </div>
      )}

      <Dialog open={dialogoAbierto} onOpenChange={setDialogoAbierto}>
        <DialogContent className="max-h-[90vh] max-w-3xl overflow-y-auto">
          <DialogHeader>
            <DialogTitle>Nueva consulta</DialogTitle>
          </DialogHeader>
          <ConsultaForm
            paciente={paciente}
            onSuccess={() => {
              setDialogoAbierto(false);
              void cargar();
            }}
            onCancel={() => setDialogoAbierto(false)}
          />
        </DialogContent>
      </Dialog>
    </div>
  );
}
