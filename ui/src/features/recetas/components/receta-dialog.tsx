import { zodResolver } from "@hookform/resolvers/zod";
import { useState } from "react";
import { FormProvider, useForm } from "react-hook-form";
import { Dialog, DialogContent, DialogHeader, DialogTitle } from "@/components/ui/dialog/dialog";
import { toast } from "@/components/ui/toast/toast-queue";
import { PieDialogoImpresion } from "@/features/printing/components/guardar-e-imprimir";
import { PrintPortal } from "@/features/printing/components/print-portal";
import { usePerfilImpreso } from "@/features/printing/perfil-impreso";
import { tituloImpresion } from "@/features/printing/titulo-impresion";
import { MedicamentosFields } from "@/features/recetas/components/medicamentos-fields";
import { RecetaSheet } from "@/features/recetas/components/receta-sheet";
import {
  nuevaRecetaDesdeFormulario,
  recetaFormInicial,
  recetaFormSchema,
  type RecetaFormValues,
  type RecetaImpresa,
} from "@/features/recetas/receta-form-values";
import { nombrePaciente } from "@/lib/nombre-paciente";
import { createReceta } from "@/lib/commands/create-receta";
import { formatFecha } from "@/lib/dates";
import type { Consulta, Paciente } from "@/lib/records";

export interface RecetaDialogProps {
  open: boolean;
  onOpenChange: (open: boolean) => void;
  consulta: Consulta;
  paciente: Paciente;
  onSaved: () => void;
}

/**
 * A new prescription of a consultation, printed once saved. The form outlives a cancel, so what
 * was typed is still there at the next opening.
 */
export function RecetaDialog({
  open,
  onOpenChange,
  consulta,
  paciente,
  onSaved,
}: RecetaDialogProps) {
  const medico = usePerfilImpreso();
  const [impresion, setImpresion] = useState<RecetaImpresa | null>(null);
  const form = useForm<RecetaFormValues>({
    resolver: zodResolver(recetaFormSchema),
    defaultValues: recetaFormInicial(),
  });
  const {
    handleSubmit,
    reset,
    formState: { isSubmitting },
  } = form;

  const guardar = handleSubmit(async (values) => {
    const origen = { consulta_id: consulta.id, paciente_id: paciente.id, fecha: consulta.fecha };
    try {
      await createReceta(nuevaRecetaDesdeFormulario(origen, values));
    } catch (error) {
      toast({
        title: "Error al guardar receta",
        description: String(error),
        variant: "destructive",
      });
      return;
    }
    setImpresion({
      pacienteNombre: nombrePaciente(paciente),
      pacienteCi: paciente.ci,
      fecha: consulta.fecha,
      medicamentos: values.medicamentos,
      indicaciones_generales: values.indicaciones_generales,
    });
    onSaved();
  });

  const alCerrarImpresion = () => {
    setImpresion(null);
    reset(recetaFormInicial());
    onOpenChange(false);
  };

  return (
    <>
      <Dialog open={open && impresion === null} onOpenChange={onOpenChange}>
        <DialogContent className="max-h-[90vh] max-w-2xl overflow-y-auto">
          <DialogHeader>
            <DialogTitle>Nueva receta</DialogTitle>
            <p className="text-sm text-muted-foreground">
              {nombrePaciente(paciente)} · {formatFecha(consulta.fecha)} · {consulta.diagnostico}
            </p>
          </DialogHeader>
          <FormProvider {...form}>
            <form onSubmit={guardar} className="space-y-4">
              <MedicamentosFields variante="dialogo" />
              <PieDialogoImpresion
                guardando={isSubmitting}
                onCancelar={() => onOpenChange(false)}
              />
            </form>
          </FormProvider>
        </DialogContent>
      </Dialog>
      {impresion && (
        <PrintPortal
          pageClass="print-page-receta"
          titulo={tituloImpresion("Receta", impresion.pacienteNombre, impresion.fecha)}
          onClose={alCerrarImpresion}
        >
          <RecetaSheet medico={medico} {...impresion} />
        </PrintPortal>
      )}
    </>
  );
}
