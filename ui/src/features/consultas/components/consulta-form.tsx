import { zodResolver } from "@hookform/resolvers/zod";
import { FormProvider, useForm } from "react-hook-form";
import { Button } from "@/components/ui/button/button";
import { DateField } from "@/components/ui/date-field/date-field";
import { Input } from "@/components/ui/input/input";
import { Label } from "@/components/ui/label/label";
import { Separator } from "@/components/ui/separator/separator";
import { Textarea } from "@/components/ui/textarea/textarea";
import { toast } from "@/components/ui/toast/toast-queue";
import { SignosVitalesSection } from "@/features/consultas/components/signos-vitales-section";
import {
  consultaFormInicial,
  consultaFormSchema,
  nuevaConsultaDesdeFormulario,
  type ConsultaFormValues,
} from "@/features/consultas/consulta-form-values";
import { createConsulta } from "@/lib/commands/create-consulta";
import { todayLocalIso } from "@/lib/dates";
import type { Paciente } from "@/lib/records";

export interface ConsultaFormProps {
  paciente: Paciente;
  onSuccess: (id: number) => void;
  onCancel: () => void;
}

type TextoClinico = "anamnesis" | "exploracion_fisica" | "tratamiento" | "observaciones";

export function ConsultaForm({ paciente, onSuccess, onCancel }: ConsultaFormProps) {
  const form = useForm<ConsultaFormValues>({
    resolver: zodResolver(consultaFormSchema),
    // The doctor's own calendar day: in the evening the UTC date is already tomorrow.
    defaultValues: consultaFormInicial(todayLocalIso()),
  });
  const {
    register,
    handleSubmit,
    formState: { errors, isSubmitting },
  } = form;

  const guardar = handleSubmit(async (values) => {
    try {
      const id = await createConsulta(nuevaConsultaDesdeFormulario(paciente.id, values));
      toast({ title: "Consulta registrada correctamente" });
      onSuccess(id);
    } catch (error) {
      toast({ title: "Error al guardar", description: String(error), variant: "destructive" });
    }
  });

  const textoClinico = (campo: TextoClinico, etiqueta: string, rows: number) => (
    <div className="space-y-1.5">
      <Label htmlFor={`consulta-${campo}`}>{etiqueta}</Label>
      <Textarea id={`consulta-${campo}`} rows={rows} {...register(campo)} />
    </div>
  );

  return (
    <FormProvider {...form}>
      <form onSubmit={guardar} className="space-y-5">
        <div className="flex items-end justify-between gap-4">
          <div>
            <p className="text-xs text-muted-foreground">Paciente</p>
            <p className="font-medium">
              {paciente.apellido}, {paciente.nombre}
            </p>
          </div>
          <DateField control={form.control} name="fecha" label="Fecha" className="w-40" />
        </div>

        <Separator />
        <SignosVitalesSection />
        <Separator />

        <div className="space-y-4">
          <h3 className="text-sm font-semibold">Información clínica</h3>
          <div className="space-y-1.5">
            <Label htmlFor="consulta-motivo_consulta">Motivo de consulta</Label>
            <Input id="consulta-motivo_consulta" {...register("motivo_consulta")} />
          </div>
          {textoClinico("anamnesis", "Anamnesis", 3)}
          {textoClinico("exploracion_fisica", "Exploración física", 3)}
          <div className="grid grid-cols-3 gap-3">
            <div className="col-span-2 space-y-1.5">
              <Label htmlFor="consulta-diagnostico">
                Diagnóstico <span className="text-destructive">*</span>
              </Label>
              <Input id="consulta-diagnostico" {...register("diagnostico")} />
              {errors.diagnostico && (
                <p className="text-xs text-destructive">{errors.diagnostico.message}</p>
              )}
            </div>
            <div className="space-y-1.5">
              <Label htmlFor="consulta-cie10_codigo">Código CIE-10</Label>
              <Input
                id="consulta-cie10_codigo"
                placeholder="Ej. J06.9"
                {...register("cie10_codigo")}
              />
            </div>
          </div>
          {textoClinico("tratamiento", "Tratamiento", 3)}
          {textoClinico("observaciones", "Observaciones", 2)}
          <DateField
            control={form.control}
            name="proxima_cita"
            label="Próxima cita"
            className="w-48"
          />
        </div>

        <div className="flex justify-end gap-2">
          <Button type="button" variant="outline" onClick={onCancel} disabled={isSubmitting}>
            Cancelar
          </Button>
          <Button type="submit" disabled={isSubmitting}>
            {isSubmitting ? "Guardando..." : "Guardar consulta"}
          </Button>
        </div>
      </form>
    </FormProvider>
  );
}
