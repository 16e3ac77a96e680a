import { CirclePlus, Trash2 } from "lucide-react";
import { useId } from "react";
import { useFieldArray, useFormContext } from "react-hook-form";
import { Button } from "@/components/ui/button/button";
import { Input } from "@/components/ui/input/input";
import { Label } from "@/components/ui/label/label";
import { Textarea } from "@/components/ui/textarea/textarea";
import { cn } from "@/lib/cn";
import { medicamentoVacio } from "@/features/recetas/medicamentos";
import type { RecetaFormValues } from "@/features/recetas/receta-form-values";

export type MedicamentosVariante = "dialogo" | "pagina";

export interface MedicamentosFieldsProps {
  variante: MedicamentosVariante;
}

const DETALLES = [
  { campo: "dosis", etiqueta: "Dosis", placeholder: "1 comprimido" },
  { campo: "frecuencia", etiqueta: "Frecuencia", placeholder: "Cada 8 horas" },
  { campo: "duracion", etiqueta: "Duración", placeholder: "7 días" },
] as const;

/** The drug entries and the general indications of a prescription form. */
export function MedicamentosFields({ variante }: MedicamentosFieldsProps) {
  const idBase = useId();
  const {
    control,
    register,
    formState: { errors },
  } = useFormContext<RecetaFormValues>();
  const { fields, append, remove } = useFieldArray({ control, name: "medicamentos" });
  const enDialogo = variante === "dialogo";
  const mensajeLista = errors.medicamentos?.message ?? errors.medicamentos?.root?.message;

  return (
    <div className="space-y-3">
      <div className="flex items-center justify-between">
        <h3 className="text-sm font-semibold">Medicamentos</h3>
        <Button
          type="button"
          variant="outline"
          size="sm"
          onClick={() => append({ ...medicamentoVacio }, { shouldFocus: true })}
        >
          <CirclePlus aria-hidden="true" />
          Agregar
        </Button>
      </div>
      {mensajeLista && <p className="text-xs text-destructive">{mensajeLista}</p>}

      {fields.map((field, index) => {
        const id = (campo: string) => `${idBase}-${index}-${campo}`;
        const errorNombre = errors.medicamentos?.[index]?.nombre?.message;
        return (
          <div
            key={field.id}
            className={cn("space-y-3 rounded-lg border p-3", enDialogo ? "bg-muted/40" : "bg-card")}
          >
            <div className="flex items-center justify-between">
              <span className="text-xs font-medium text-muted-foreground">
                Medicamento {index + 1}
              </span>
              {fields.length >= 2 && (
                <Button
                  type="button"
                  variant="ghost"
                  size="sm"
                  className="h-7 w-7 p-0"
                  aria-label={`Quitar medicamento ${index + 1}`}
                  onClick={() => remove(index)}
                >
                  <Trash2 aria-hidden="true" />
                </Button>
              )}
            </div>
            <div className="space-y-1.5">
              <Label htmlFor={id("nombre")}>
                {enDialogo ? "Nombre *" : "Nombre del medicamento *"}
              </Label>
              <Input
                id={id("nombre")}
                placeholder="Ej. Amoxicilina 500mg"
                {...register(`medicamentos.${index}.nombre`)}
              />
              {errorNombre && <p className="text-xs text-destructive">{errorNombre}</p>}
            </div>
            <div className="grid grid-cols-3 gap-3">
              {DETALLES.map(({ campo, etiqueta, placeholder }) => (
                <div key={campo} className="space-y-1.5">
                  <Label htmlFor={id(campo)}>{etiqueta}</Label>
                  <Input
                    id={id(campo)}
                    placeholder={placeholder}
                    {...register(`medicamentos.${index}.${campo}`)}
                  />
                </div>
              ))}
            </div>
            <div className="space-y-1.5">
              <Label htmlFor={id("indicaciones")}>Indicaciones específicas</Label>
              <Input
                id={id("indicaciones")}
                placeholder="Tomar con alimentos…"
                {...register(`medicamentos.${index}.indicaciones`)}
              />
            </div>
          </div>
        );
      })}

      <div className="space-y-1.5">
        <Label htmlFor={`${idBase}-indicaciones_generales`}>Indicaciones generales</Label>
        <Textarea
          id={`${idBase}-indicaciones_generales`}
          rows={enDialogo ? 2 : 3}
          placeholder="Reposo, hidratación, control en 7 días…"
          {...register("indicaciones_generales")}
        />
      </div>
    </div>
  );
}
