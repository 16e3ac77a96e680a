import { useEffect, useId, useState } from "react";
import { useForm } from "react-hook-form";
import { Button } from "@/components/ui/button/button";
import { Label } from "@/components/ui/label/label";
import { RadioGroupField } from "@/components/ui/radio-group-field/radio-group-field";
import { Separator } from "@/components/ui/separator/separator";
import { Textarea } from "@/components/ui/textarea/textarea";
import { toast } from "@/components/ui/toast/toast-queue";
import { getAntecedentes } from "@/lib/commands/get-antecedentes";
import { upsertAntecedentes } from "@/lib/commands/upsert-antecedentes";
import {
  ACTIVIDAD_FISICA_OPCIONES,
  ALCOHOL_OPCIONES,
  ANTECEDENTES_DEFAULTS,
  antecedentesFormValues,
  antecedentesRecord,
  TABACO_OPCIONES,
  type AntecedentesFormValues,
} from "@/features/pacientes/antecedentes-record";

export interface AntecedentesFormProps {
  pacienteId: number;
}

type TextoField = Exclude<keyof AntecedentesFormValues, "tabaco" | "alcohol" | "actividad_fisica">;

const TEXTOS: readonly { name: TextoField; label: string; placeholder?: string }[] = [
  { name: "alergias", label: "Alergias", placeholder: "Penicilina, AINE…" },
  { name: "enfermedades_cronicas", label: "Enfermedades crónicas", placeholder: "HTA, DM tipo 2…" },
  { name: "medicamentos_actuales", label: "Medicamentos actuales" },
  { name: "cirugias_previas", label: "Cirugías previas" },
  { name: "hospitalizaciones", label: "Hospitalizaciones" },
  {
    name: "antecedentes_familiares",
    label: "Antecedentes familiares",
    placeholder: "DM, HTA, cáncer…",
  },
];

/**
 * The patient's medical history. It loads anew each time it is shown (the tab builds it afresh),
 * so what was typed and not saved is gone after a change of tab. It has no rules of its own.
 */
export function AntecedentesForm({ pacienteId }: AntecedentesFormProps) {
  const idPrefix = useId();
  const [saving, setSaving] = useState(false);
  const { register, handleSubmit, reset } = useForm<AntecedentesFormValues>({
    defaultValues: ANTECEDENTES_DEFAULTS,
  });

  useEffect(() => {
    let shown = true;
    getAntecedentes(pacienteId)
      .then((antecedentes) => {
        if (shown && antecedentes) reset(antecedentesFormValues(antecedentes));
      })
      // A failed load shows nothing and keeps the defaults.
      .catch(() => {});
    return () => {
      shown = false;
    };
  }, [pacienteId, reset]);

  const guardar = handleSubmit(async (values) => {
    setSaving(true);
    try {
      await upsertAntecedentes(antecedentesRecord(pacienteId, values));
      toast({ title: "Antecedentes guardados" });
    } catch (error) {
      toast({ title: "Error al guardar", description: String(error), variant: "destructive" });
    } finally {
      setSaving(false);
    }
  });

  return (
    <form onSubmit={guardar} className="space-y-6 rounded-lg border p-6">
      <div className="grid grid-cols-1 gap-4 lg:grid-cols-2">
        {TEXTOS.map(({ name, label, placeholder }) => (
          <div key={name} className="space-y-1.5">
            <Label htmlFor={`${idPrefix}-${name}`}>{label}</Label>
            <Textarea
              id={`${idPrefix}-${name}`}
              rows={2}
              placeholder={placeholder}
              {...register(name)}
            />
          </div>
        ))}
      </div>

      <Separator />

      <div className="space-y-3">
        <h3 className="text-xs font-semibold uppercase tracking-wider text-muted-foreground">
          Hábitos
        </h3>
        <div className="flex flex-wrap gap-8">
          <RadioGroupField
            name="tabaco"
            label="Tabaco"
            options={TABACO_OPCIONES}
            register={register}
          />
          <RadioGroupField
            name="alcohol"
            label="Alcohol"
            options={ALCOHOL_OPCIONES}
            register={register}
          />
          <RadioGroupField
            name="actividad_fisica"
            label="Actividad física"
            options={ACTIVIDAD_FISICA_OPCIONES}
            register={register}
          />
        </div>
      </div>

      <div className="flex justify-end">
        <Button type="submit" disabled={saving}>
          {saving ? "Guardando..." : "Guardar antecedentes"}
        </Button>
      </div>
    </form>
  );
}
