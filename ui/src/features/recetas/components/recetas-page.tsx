import { zodResolver } from "@hookform/resolvers/zod";
import { useState } from "react";
import { FormProvider, useForm } from "react-hook-form";
import { SeleccionPaciente } from "@/components/buscador-paciente/seleccion-paciente";
import { usePacienteElegido } from "@/components/buscador-paciente/use-paciente-elegido";
import { DateField } from "@/components/ui/date-field/date-field";
import { Separator } from "@/components/ui/separator/separator";
import { toast } from "@/components/ui/toast/toast-queue";
import { DocumentoPage } from "@/features/printing/components/documento-page";
import { GuardarEImprimirButton } from "@/features/printing/components/guardar-e-imprimir";
import { PrintPortal } from "@/features/printing/components/print-portal";
import { usePerfilImpreso } from "@/features/printing/perfil-impreso";
import { tituloImpresion } from "@/features/printing/titulo-impresion";
import { MedicamentosFields } from "@/features/recetas/components/medicamentos-fields";
import { RecetaSheet } from "@/features/recetas/components/receta-sheet";
import {
  nuevaRecetaDesdeFormulario,
  recetasPageInicial,
  recetasPageSchema,
  type RecetaImpresa,
  type RecetasPageValues,
} from "@/features/recetas/receta-form-values";
import { createReceta } from "@/lib/commands/create-receta";
import { todayLocalIso } from "@/lib/dates";
import { nombrePaciente } from "@/lib/nombre-paciente";
import type { Paciente } from "@/lib/records";

/** A prescription for any patient, outside a consultation; printed once saved. */
export function RecetasPage() {
  const medico = usePerfilImpreso();
  const { paciente, claveBuscador, elegir, olvidar } = usePacienteElegido();
  const [impresion, setImpresion] = useState<RecetaImpresa | null>(null);
  const form = useForm<RecetasPageValues>({
    resolver: zodResolver(recetasPageSchema),
    // The doctor's own calendar day: in the evening the UTC date is already tomorrow.
    defaultValues: recetasPageInicial(todayLocalIso()),
  });
  const {
    handleSubmit,
    reset,
    setValue,
    formState: { errors, isSubmitting, isSubmitted },
  } = form;

  const elegirPaciente = (elegido: Paciente) => {
    elegir(elegido);
    setValue("paciente_id", elegido.id, { shouldValidate: isSubmitted });
  };

  const guardar = handleSubmit(async (values) => {
    try {
      await createReceta(
        nuevaRecetaDesdeFormulario(
          { consulta_id: null, paciente_id: values.paciente_id, fecha: values.fecha },
          values,
        ),
      );
    } catch (error) {
      toast({ title: "Error al guardar", description: String(error), variant: "destructive" });
      return;
    }
    toast({ title: "Receta guardada" });
    setImpresion({
      pacienteNombre: paciente ? nombrePaciente(paciente) : "",
      pacienteCi: paciente?.ci ?? null,
      fecha: values.fecha,
      medicamentos: values.medicamentos,
      indicaciones_generales: values.indicaciones_generales,
    });
  });

  const alCerrarImpresion = () => {
    setImpresion(null);
    reset(recetasPageInicial(todayLocalIso()));
    olvidar();
  };

  return (
    <>
      <DocumentoPage
        titulo="Nueva receta"
        subtitulo="Completa el formulario y guarda para imprimir"
      >
        <FormProvider {...form}>
          <form onSubmit={guardar} className="space-y-5">
            <SeleccionPaciente
              key={claveBuscador}
              id="receta-paciente"
              onSelect={elegirPaciente}
              error={errors.paciente_id?.message}
            />
            <DateField control={form.control} name="fecha" label="Fecha" className="w-44" />
            <Separator />
            <MedicamentosFields variante="pagina" />
            <div className="flex justify-end">
              <GuardarEImprimirButton guardando={isSubmitting} textoGuardando="Guardando..." />
            </div>
          </form>
        </FormProvider>
      </DocumentoPage>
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
