import { useId } from "react";
import { useFormContext } from "react-hook-form";
import { Button } from "@/components/ui/button/button";
import { DateField } from "@/components/ui/date-field/date-field";
import { Input } from "@/components/ui/input/input";
import { Label } from "@/components/ui/label/label";
import { Textarea } from "@/components/ui/textarea/textarea";
import type { CertificadoFormValues } from "@/features/certificados/certificado-form-values";
import {
  plantillasCertificado,
  type PlantillaCertificado,
} from "@/features/certificados/plantillas-certificado";

export interface TextoCertificadoFieldsProps {
  /** Rows of the text area: fewer in the dialog than on the page. */
  filas: number;
  onPlantilla: (plantilla: PlantillaCertificado) => void;
}

/** Place and date of a certificate, alike in the dialog and on the page. */
export function LugarFechaFields() {
  const id = useId();
  const {
    register,
    control,
    formState: { errors },
  } = useFormContext<CertificadoFormValues>();

  return (
    <div className="grid grid-cols-2 gap-4">
      <div className="space-y-1.5">
        <Label htmlFor={`${id}-lugar`}>Lugar</Label>
        <Input id={`${id}-lugar`} placeholder="La Paz" {...register("lugar")} />
        {errors.lugar && <p className="text-xs text-destructive">{errors.lugar.message}</p>}
      </div>
      <DateField control={control} name="fecha" label="Fecha" />
    </div>
  );
}

/** The quick templates over the certifying text. */
export function TextoCertificadoFields({ filas, onPlantilla }: TextoCertificadoFieldsProps) {
  const id = useId();
  const {
    register,
    formState: { errors },
  } = useFormContext<CertificadoFormValues>();

  return (
    <>
      <div className="space-y-2">
        <h3 className="text-sm font-semibold">Plantillas rápidas</h3>
        <div className="flex flex-wrap gap-2">
          {plantillasCertificado.map((plantilla) => (
            <Button
              key={plantilla.label}
              type="button"
              variant="outline"
              size="sm"
              onClick={() => onPlantilla(plantilla)}
            >
              {plantilla.label}
            </Button>
          ))}
        </div>
      </div>
      <div className="space-y-1.5">
        <Label htmlFor={`${id}-texto`}>El médico que suscribe Certifica:</Label>
        <Textarea
          id={`${id}-texto`}
          rows={filas}
          className="font-serif"
          placeholder="Que el/la paciente… ha sido atendido/a en consulta médica y…"
          {...register("texto_certificado")}
        />
        {errors.texto_certificado && (
          <p className="text-xs text-destructive">{errors.texto_certificado.message}</p>
        )}
      </div>
    </>
  );
}
