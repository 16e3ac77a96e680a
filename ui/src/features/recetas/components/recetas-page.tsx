import { zodResolver } from "@hookform/resolvers/zod";
import { Printer } from "lucide-react";
import { useState } from "react";
import { FormProvider, useForm } from "react-hook-form";
import { BuscadorPaciente } from "@/components/buscador-paciente/buscador-paciente";
import { Button } from "@/components/ui/button/button";
import { Input } from "@/components/ui/input/input";
import { Label } from "@/components/ui/label/label";
import { Separator } from "@/components/ui/separator/separator";
import { toast } from "@/components/ui/toast/toast-queue";
import { PrintPortal } from "@/features/printing/components/print-portal";
import { usePerfilImpreso } from "@/features/printing/perfil-impreso";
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
  const [paciente, setPaciente] = useState<Paciente | null>(null);
  const [buscadorKey, setBuscadorKey] = useState(0);
  const [impresion, setImpresion] = useState<RecetaImpresa | null>(null);
  const form = useForm<RecetasPageValues>({
    resolver: zodResolver(recetasPageSchema),
    // The doctor's own calendar day: in the evening the UTC date is already tomorrow.
    defaultValues: recetasPageInicial(todayLocalIso()),
  });
  const {
    register,
    handleSubmit,
    reset,
    setValue,
    formState: { errors, isSubmitting, isSubmitted },
  } = form;

  const elegirPaciente = (elegido: Paciente) => {
    setPaciente(elegido);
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
    setPaciente(null);
    setBuscadorKey((key) => key + 1);
  };

  return (
    <div className="flex h-full flex-col">
      <header className="border-b px-6 py-4">
        <h1 className="text-xl font-semibold">Nueva receta</h1>
        <p className="text-sm text-muted-foreground">
          Completa el formulario y guarda para imprimir
        </p>
      </header>
      <div className="flex-1 overflow-y-auto px-6 py-6">
        <FormProvider {...form}>
          <form onSubmit={guardar} className="mx-auto max-w-3xl space-y-5">
            <div className="space-y-2 rounded-xl border bg-card p-4">
              <Label htmlFor="receta-paciente" className="text-sm font-semibold">
                Paciente
              </Label>
              <BuscadorPaciente key={buscadorKey} id="receta-paciente" onSelect={elegirPaciente} />
              {errors.paciente_id && (
                <p className="text-xs text-destructive">{errors.paciente_id.message}</p>
              )}
            </div>
            <div className="w-44 space-y-1.5">
              <Label htmlFor="receta-fecha">Fecha</Label>
              <Input id="receta-fecha" type="date" {...register("fecha")} />
            </div>
            <Separator />
            <MedicamentosFields variante="pagina" />
            <div className="flex justify-end">
              <Button type="submit" disabled={isSubmitting}>
                <Printer aria-hidden="true" />
                {isSubmitting ? "Guardando..." : "Guardar e imprimir"}
              </Button>
            </div>
          </form>
        </FormProvider>
      </div>
      {impresion && (
        <PrintPortal pageClass="print-page-receta" onClose={alCerrarImpresion}>
          <RecetaSheet medico={medico} {...impresion} />
        </PrintPortal>
      )}
    </div>
  );
}
