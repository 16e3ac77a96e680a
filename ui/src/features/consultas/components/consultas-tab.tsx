import { useState } from "react";
import { RegistrosTab } from "@/components/registros-tab/registros-tab";
import { useRegistrosPaciente } from "@/components/registros-tab/use-registros-paciente";
import { Dialog, DialogContent, DialogHeader, DialogTitle } from "@/components/ui/dialog/dialog";
import { ConsultaCard } from "@/features/consultas/components/consulta-card";
import { ConsultaForm } from "@/features/consultas/components/consulta-form";
import { getConsultas } from "@/lib/commands/get-consultas";
import type { Paciente } from "@/lib/records";

export interface ConsultasTabProps {
  paciente: Paciente;
}

/** The patient's consultations, newest first, and the dialog that records a new one. */
export function ConsultasTab({ paciente }: ConsultasTabProps) {
  const {
    registros: consultas,
    cargando,
    recargar,
  } = useRegistrosPaciente(getConsultas, paciente.id);
  const [dialogoAbierto, setDialogoAbierto] = useState(false);

  return (
    <>
      <RegistrosTab
        cantidad={consultas.length}
        singular="consulta"
        plural="consultas"
        etiquetaNuevo="Nueva consulta"
        onNuevo={() => setDialogoAbierto(true)}
        cargando={cargando}
        vacio="Sin consultas registradas"
      >
        <div className="space-y-2">
          {consultas.map((consulta) => (
            <ConsultaCard key={consulta.id} consulta={consulta} paciente={paciente} />
          ))}
        </div>
      </RegistrosTab>

      <Dialog open={dialogoAbierto} onOpenChange={setDialogoAbierto}>
        <DialogContent className="max-h-[90vh] max-w-3xl overflow-y-auto">
          <DialogHeader>
            <DialogTitle>Nueva consulta</DialogTitle>
          </DialogHeader>
          <ConsultaForm
            paciente={paciente}
            onSuccess={() => {
              setDialogoAbierto(false);
              void recargar();
            }}
            onCancel={() => setDialogoAbierto(false)}
          />
        </DialogContent>
      </Dialog>
    </>
  );
}
